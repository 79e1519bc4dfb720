// The request fragments of drawing, catalog, process and product nodes and a
// product's synchronisation attributes: golden texts, escaped once and
// parsed back unchanged.

#include <gtest/gtest.h>

#include "CATDocument.h"
#include "CATErrorMacros.h"
#include "KDNDocUtil.h"
#include "KDNDumpFakes.h"
#include "KDNIDrawing.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNSessionTestSupport.h"
#include "SyncExchangeTestAccess.h"

namespace {


class SyncExCatalog : public KDNAuxCatalogNodeForSync {
 public:
  SyncExCatalog() : KDNAuxCatalogNodeForSync(NULL_var) {}
  void SetEditor(const CATIEditor_var& spEditor) { m_spIEditorOnCatalog = spEditor; }
};
class SyncExProcess : public KDNAuxCATProcessNodeForSync {
 public:
  SyncExProcess() : KDNAuxCATProcessNodeForSync(NULL_var) {}
  void SetEditor(const CATIEditor_var& spEditor) { m_spIEditorOnCATProcess = spEditor; }
};
class SyncExDrawing : public KDNAuxDrwNodeForSync {
 public:
  SyncExDrawing() : KDNAuxDrwNodeForSync(NULL_var) {}
  void SetEditor(const CATIEditor_var& spEditor) { m_spIEditorOnDrw = spEditor; }
};

}  // namespace

class SyncExchangeRequest : public SyncExchangeTest {
 protected:
  template <class Node>
  std::string Fragment(const Node& iNode) {
    CATUnicodeString usXml;
    const HRESULT hr = KDNSyncExchangeTestAccess::Fragment(iNode, &usXml);
    EXPECT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
    return Str(usXml);
  }
  // The text of the one "a" element named usName below the fragment.
  static std::string ParsedBack(const std::string& iFragment, CATUnicodeString (*iName)()) {
    CATIDOMElement_var spRoot = Parse("<r>" + iFragment + "</r>");
    CATIDOMElement_var spProperties, spAttr;
    EXPECT_EQ(S_OK, KDNXmlUtil::GetSingleChildElement(spRoot, KDNPdmSessionUtil::GetCatiaPropertiesAttr(),
                                                      &spProperties, FALSE));
    EXPECT_EQ(S_OK, KDNXmlUtil::GetSingleAttributeElement(spProperties, iName(), &spAttr));
    CATUnicodeString usValue;
    EXPECT_EQ(S_OK, KDNXmlUtil::GetCharData(spAttr, &usValue, TRUE));
    return Str(usValue);
  }
};

TEST_F(SyncExchangeRequest, ADocumentThatIsGoneIsWrittenDeleted) {
  SyncExCatalog Catalog;
  EXPECT_EQ("<catalogNode><" + SyncExP() + ">" + SyncExA(KDNPdmSessionUtil::GetFileNameAttr, "DELETED") + "</" + SyncExP() +
                "></catalogNode>",
            Fragment(Catalog));
  SyncExProcess Process;
  EXPECT_EQ("<CATProcessNode><" + SyncExP() + ">" + SyncExA(KDNPdmSessionUtil::GetFileNameAttr, "DELETED") + "</" + SyncExP() +
                "></CATProcessNode>",
            Fragment(Process));
  // A deleted drawing has no origin to look up: its fragment is written too.
  SyncExDrawing Drawing;
  EXPECT_EQ("<drwNode><" + SyncExP() + ">" + SyncExA(KDNPdmSessionUtil::GetFileNameAttr, "DELETED") + "</" + SyncExP() + "></drwNode>",
            Fragment(Drawing));
  CATUnicodeString usXml;
  EXPECT_TRUE(FAILED(KDNSyncExchangeTestAccess::Fragment(Catalog, nullptr)));
}

// A document whose file name cannot be read fails the fragment of every kind
// with that error, returned to the request writer (never raised past it).
TEST_F(SyncExchangeRequest, AFileNameThatCannotBeReadFailsTheFragment) {
  KDNDumpFakeEditor* pEditor = KDNDumpFakeEditor::New(nullptr);
  const CATIEditor_var spEditor(pEditor);
  pEditor->Release();
  SyncExCatalog Catalog;
  SyncExProcess Process;
  SyncExDrawing Drawing;
  Catalog.SetEditor(spEditor);
  Process.SetEditor(spEditor);
  Drawing.SetEditor(spEditor);
  // "raised: " or "returned: " and the error.
  const auto Failure = [](auto& iNode) {
    std::string Text;
    CATTry {
      CATUnicodeString usXml;
      const HRESULT hr = KDNSyncExchangeTestAccess::Fragment(iNode, &usXml);
      Text = "returned: " + kdn_test::Outcome(hr);
    }
    CATCatch(CATError, pError) {
      Text = "raised: " + kdn_test::ErrorText(pError);
      pError->Release();
    }
    CATEndTry;
    return Text;
  };
  EXPECT_EQ("returned: AssertionFailedERR_1003 pFrmEditor != NULL", Failure(Catalog));
  EXPECT_EQ("returned: AssertionFailedERR_1003 pFrmEditor != NULL", Failure(Drawing));
  EXPECT_EQ("returned: AssertionFailedERR_1003 pFrmEditor != NULL", Failure(Process));
}

TEST_F(SyncExchangeRequest, FileNamesAndTheContextProductAreEscapedOnce) {
  // The context product is named outside batch mode only.
  KDNGlobVarsUtil::UnSetUseBatchMode();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CustomMethod_ContextProduct", "m"}}));
  KDNGlobVarsUtil::SetContextProduct("Bike & Co", "id\"1");
  SyncExCatalog Catalog;
  Catalog.SetEditor(Editor("Catalog", "Parts & <Bolts>.catalog"));
  const std::string Xml = Fragment(Catalog);
  EXPECT_EQ("<catalogNode><" + SyncExP() + ">" + SyncExA(KDNPdmSessionUtil::GetFileNameAttr, "Parts &amp; &lt;Bolts&gt;.catalog") +
                "<a name= \"ContextProduct\">Bike &amp; Co</a><a name= \"ContextProductId\">id&quot;1</a></" + SyncExP() +
                "></catalogNode>",
            Xml);
  EXPECT_EQ("Parts & <Bolts>.catalog", ParsedBack(Xml, KDNPdmSessionUtil::GetFileNameAttr));
  KDNGlobVarsUtil::SetContextProduct("", "");
  KDNGlobVarsUtil::SetUseBatchMode();
}

TEST_F(SyncExchangeRequest, ADrawingsRecordedOriginIsFoundUnderItsOwnName) {
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetOriginatesFrom("Tank & Co.CATDrawing", "PLM&1"));
  SyncExDrawing Drawing;
  Drawing.SetEditor(Editor("Drawing", "Tank & Co.CATDrawing"));
  EXPECT_EQ("<drwNode><" + SyncExP() + ">" + SyncExA(KDNPdmSessionUtil::GetFileNameAttr, "Tank &amp; Co.CATDrawing") +
                "<a name= \"OriginatedFromCad\">PLM&amp;1</a></" + SyncExP() + "></drwNode>",
            Fragment(Drawing));
  g_KDNLoadManager.CleanAllHashtables();
}

// A document node without product is modified when its document is, by the
// document services; a drawing is asked itself first, and when its own test
// cannot be made (PDM holds no information on it) the document services
// answer all the same; when it can, its answer holds.
TEST_F(SyncExchangeRequest, ADocumentNodeIsModifiedWhenItsDocumentIs) {
  g_KDNLoadManager.CleanAllHashtables();
  const CATIEditor_var spCatalogEditor = Editor("Catalog", "Parts.catalog");
  SyncExCatalog Catalog;
  Catalog.SetEditor(spCatalogEditor);
  unsigned char bModified = 7;
  ASSERT_EQ(S_OK, Catalog.IsModifiedInKdnSession(&bModified));
  EXPECT_EQ(FALSE, bModified) << "just saved";
  CATDocument* pCatalog = nullptr;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentPtr(spCatalogEditor, &pCatalog));
  pCatalog->SetDirty(TRUE);
  ASSERT_EQ(S_OK, Catalog.IsModifiedInKdnSession(&bModified));
  EXPECT_EQ(TRUE, bModified);

  const CATIEditor_var spDrawingEditor = Editor("Drawing", "Fresh.CATDrawing");
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentPtr(spDrawingEditor, &pDrawing));
  CATUnicodeString usComponentName;
  ASSERT_EQ(S_OK, KDNInfoUtil::GetComponentName(pDrawing, &usComponentName));
  ASSERT_EQ("CATDrawing", Str(usComponentName));
  SyncExDrawing Drawing;
  Drawing.SetEditor(spDrawingEditor);
  bModified = 7;
  ASSERT_EQ(S_OK, Drawing.IsModifiedInKdnSession(&bModified));
  EXPECT_EQ(FALSE, bModified) << "just saved";
  pDrawing->SetDirty(TRUE);
  ASSERT_EQ(S_OK, Drawing.IsModifiedInKdnSession(&bModified));
  EXPECT_EQ(TRUE, bModified);
  // With a PDM class for drawings the drawing's own test answers: a drawing
  // PDM holds no object of is modified although its document is not.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATDrawingType", "CAD Drawing"}}));
  pDrawing->SetDirty(FALSE);
  unsigned char bDocumentModified = 7;
  ASSERT_EQ(S_OK, KDNDocUtil::DocumentIsModifiedInSession(pDrawing, &bDocumentModified));
  ASSERT_EQ(FALSE, bDocumentModified);
  bModified = 7;
  ASSERT_EQ(S_OK, Drawing.IsModifiedInKdnSession(&bModified));
  EXPECT_EQ(TRUE, bModified);
}

// Without a recorded origin the drawing itself is asked: the model and the
// part it tells are written when not empty, escaped once.
TEST_F(SyncExchangeRequest, ADrawingWithoutRecordedOriginWritesWhatTheDrawingTells) {
  g_KDNLoadManager.CleanAllHashtables();
  const struct {
    const char* pcCad;
    const char* pcPart;
    std::string Origin;
  } Rows[] = {
      {"", "", ""},
      {"PLM&1", "", "<a name= \"OriginatedFromCad\">PLM&amp;1</a>"},
      {"", "P<2", "<a name= \"OriginatedFromPart\">P&lt;2</a>"},
      {"PLM-1", "P-1", "<a name= \"OriginatedFromCad\">PLM-1</a><a name= \"OriginatedFromPart\">P-1</a>"},
  };
  const CATIEditor_var spEditor = Editor("Drawing", "Bracket.CATDrawing");
  const KDNIDrawing_var spIDrawing(spEditor);
  ASSERT_TRUE(!!spIDrawing);
  for (const auto& Row : Rows) {
    SCOPED_TRACE(std::string(Row.pcCad) + " / " + Row.pcPart);
    ASSERT_EQ(S_OK, spIDrawing->SetOriginatedFrom(Row.pcCad, Row.pcPart));
    SyncExDrawing Drawing;
    Drawing.SetEditor(spEditor);
    EXPECT_EQ("<drwNode><" + SyncExP() + ">" + SyncExA(KDNPdmSessionUtil::GetFileNameAttr, "Bracket.CATDrawing") +
                  Row.Origin + "</" + SyncExP() + "></drwNode>",
              Fragment(Drawing));
  }
}

TEST_F(SyncExchangeRequest, ARemovedChildIsWrittenDeleted) {
  KDNChildPsnNodeForSync Child("auxPsnNodeForSync", NULL_var, TRUE);
  const std::string D = "DELETED";
  EXPECT_EQ("<psnNode><" + SyncExP() + ">" + SyncExA(KDNPdmSessionUtil::GetCatiaPartNumberAttr, D) +
                SyncExA(KDNPdmSessionUtil::GetNomenclatureAttr, D) + SyncExA(KDNPdmSessionUtil::GetDefinitionAttr, D) +
                SyncExA(KDNPdmSessionUtil::GetDescriptionReferenceAttr, D) + SyncExA(KDNPdmSessionUtil::GetRevisionAttr, D) +
                SyncExA(KDNPdmSessionUtil::GetFileNameAttr, D) + "</" + SyncExP() + "></psnNode><psnInstanceInformation><" + SyncExP() +
                ">" + SyncExA(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr, D) + SyncExA(KDNPdmSessionUtil::GetCatiaUnitKdnAttr, D) +
                "</" + SyncExP() + "></psnInstanceInformation>",
            Fragment(Child));
}

TEST_F(SyncExchangeRequest, SyncAttributesAreEscapedAndOnlyXmlNamesAreSent) {
  SyncExProduct* pProduct = nullptr;
  CATIProduct_var spProduct = SyncExProduct::Make("Bolt.1", "", &pProduct);
  const struct {
    std::vector<const char*> Names, Values;
    const char* pcXml;
    int iWarnings;
  } Cases[] = {
      {{"Status", "Note"}, {"a&b \"c\"", "x\ny<"}, " Status=\"a&amp;b &quot;c&quot;\" Note=\"xy&lt;\"", 0},
      {{"bad name", "Ok", "x\"=\"1"}, {"1", "2", "3"}, " Ok=\"2\"", 2},
      {{}, {}, "", 0},
  };
  for (const auto& Case : Cases) {
    pProduct->m_SyncNames.RemoveAll();
    pProduct->m_SyncValues.RemoveAll();
    for (const char* pcName : Case.Names) pProduct->m_SyncNames.Append(pcName);
    for (const char* pcValue : Case.Values) pProduct->m_SyncValues.Append(pcValue);
    SyncExNode Node("psnNode", "P-1", nullptr);
    CATUnicodeString usXml("<mainPsnNodeForSync");
    EXPECT_EQ(S_OK, Node.SyncInfoToXml(KDNIPsnNode_var(spProduct), &usXml)) << Case.pcXml;
    EXPECT_EQ(std::string("<mainPsnNodeForSync") + Case.pcXml, Str(usXml));
    EXPECT_EQ(Case.iWarnings, TakeMessages(2).Size()) << Case.pcXml;
    Parse(Str(usXml) + " />");
  }
  pProduct->m_SyncValues.RemoveAll();
  pProduct->m_SyncNames.Append("Extra");
  SyncExNode Node("psnNode", "P-1", nullptr);
  CATUnicodeString usXml;
  EXPECT_TRUE(FAILED(Node.SyncInfoToXml(KDNIPsnNode_var(spProduct), &usXml)));
  EXPECT_EQ("", Str(usXml));
  EXPECT_TRUE(FAILED(Node.SyncInfoToXml(NULL_var, &usXml)));
  EXPECT_TRUE(FAILED(Node.SyncInfoToXml(KDNIPsnNode_var(spProduct), nullptr)));
}
