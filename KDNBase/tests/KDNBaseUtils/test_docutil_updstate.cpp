// The state of a document for the PDM update: modified in the session, out
// of step with PDM, to be sent to PDM, known to PDM, and the data of the
// update's process check.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "CATIADocument.h"
#include "CATIPrdProperties.h"
#include "CATOmbDocumentSwitches.h"
#include "CATListValKDNChangedCatiaPropertiesInfo.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNDumpFakes.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNXmlRequestFakes.h"

// A product whose CATIA file PDM node is told by the test.
class DocStateLinkedProduct : public KDNDumpFakeProduct {
  CATDeclareClass;

 public:
  KDNIPdmNode_var m_spFileNode;
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean) override {
    *pbExists = !!m_spFileNode;
    if (pspIPdmNode) *pspIPdmNode = m_spFileNode;
    return S_OK;
  }
};
CATImplementClass(DocStateLinkedProduct, Implementation, KDNDumpFakeProduct, CATNull);

// A PDM node with the KdnInfo entries the test gives: a missing entry is
// "not there" (S_OK), as the node model answers, and no entry carries an
// update direction.
class DocStateInfoNode : public KDNXmlRequestFakeObjNode {
  CATDeclareClass;

 public:
  static DocStateInfoNode* New(const std::vector<std::pair<std::string, std::string>>& iEntries) {
    DocStateInfoNode* pNode = new DocStateInfoNode();
    pNode->m_usKey = "k1";
    pNode->m_usClass = "Part";
    pNode->m_usDescription = "P1";
    pNode->SetKdnInfo(iEntries);
    return pNode;
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override {
    CATBoolean bExists = FALSE;
    const HRESULT hr =
        KDNXmlRequestFakeObjNode::GetKdnInfoAttr(usEntryName, pusAttrValue, bPrintError, &bExists, bAcceptEmpty);
    if (pbExists) *pbExists = bExists;
    return bExists ? hr : S_OK;
  }
  using KDNXmlRequestFakeObjNode::GetKdnInfoAttr;
  // The update direction of every entry (none unless the test gives one).
  CATUnicodeString m_usDirection;
  HRESULT GetKdnInfoAttrXmlAttrVal(const CATUnicodeString&, const CATUnicodeString&,
                                   CATUnicodeString* pusXmlAttrValue) override {
    *pusXmlAttrValue = m_usDirection;
    return S_OK;
  }
};
CATImplementClass(DocStateInfoNode, Implementation, KDNXmlRequestFakeObjNode, CATNull);

namespace {

using kdn_test::Outcome;
namespace fs = std::filesystem;

class DocUtilUpdState : public KDNDocUtilTest {
 protected:
  // Records the exchange-folder file as downloaded as it is now.
  static void Downloaded(const std::string& iName) {
    ASSERT_EQ(Outcome(KDNGlobVarsUtil::SetDownloadedFileInformation(iName.c_str(), "2026-01-01")), "ok");
  }
  // Changes the file's modification time (a change after the download).
  void Touch(const std::string& iName) const {
    const fs::path Path = ExMapFile(iName);
    fs::last_write_time(Path, fs::last_write_time(Path) + std::chrono::hours(2));
  }
  static std::string Needs(const std::string& iStorageName, unsigned char bDesignTable = FALSE,
                           unsigned char bParentInSession = FALSE) {
    unsigned char bNeeds = 7;
    const HRESULT hr = KDNDocUtil::DocumentNeedsToBeSavedInPdm(iStorageName.c_str(), &bNeeds, bDesignTable,
                                                               bParentInSession);
    return SUCCEEDED(hr) ? kdn_test::Flag(bNeeds) : Outcome(hr);
  }
};

TEST_F(DocUtilUpdState, ModifiedInSessionByAutomationElsePersistence) {
  // An automation interface that cannot tell whether the document is saved
  // leaves the answer to the persistence's dirty state.
  struct Row {
    bool bAutomation, bDirty, bSavedQueryFails;
  };
  for (const Row& r : {Row{true, false, false}, Row{true, true, false}, Row{false, false, false},
                       Row{false, true, false}, Row{true, true, true}, Row{true, false, true}}) {
    CATDocument* pDocument = NewDoc("Part", "P");
    pDocument->SetOffersAutomation(r.bAutomation ? TRUE : FALSE);
    CATOmbSetSavedQueryFails(*pDocument, r.bSavedQueryFails ? TRUE : FALSE);
    pDocument->SetDirty(r.bDirty ? TRUE : FALSE);
    unsigned char bModified = 7;
    EXPECT_EQ(Outcome(KDNDocUtil::DocumentIsModifiedInSession(pDocument, &bModified)), "ok");
    EXPECT_EQ(bModified, r.bDirty ? 1 : 0)
        << "automation " << r.bAutomation << ", saved query fails " << r.bSavedQueryFails;
  }

  CATDocument* pSaved = SavedDoc("Part", ExMapPath("S.CATPart"), "S");
  pSaved->SetDirty(TRUE);
  unsigned char bModified = 7;
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentIsModifiedInSession(ExMapPath("S.CATPart").c_str(), &bModified)), "ok");
  EXPECT_EQ(bModified, 1);
  bModified = 7;
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentIsModifiedInSession(ExMapPath("None.CATPart").c_str(), &bModified)), "ok");
  EXPECT_EQ(bModified, 0) << "not in the session";

  EXPECT_EQ(Outcome(KDNDocUtil::DocumentIsModifiedInSession(static_cast<CATDocument*>(nullptr), &bModified)),
            kdn_test::kAssertionFailed + "pDocument != NULL");
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentIsModifiedInSession(pSaved, nullptr)),
            kdn_test::kAssertionFailed + "pbIsModifiedInSession != NULL");
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentIsModifiedInSession(CATUnicodeString("x"), nullptr)),
            kdn_test::kAssertionFailed + "pbIsModifiedInSession != NULL");
}

TEST_F(DocUtilUpdState, NeedsToBeSavedDecisionsInOrder) {
  // Outside the exchange folder: sent, even a read-only type.
  SavedDoc("Part", OtherPath("Out.CATPart"), "Out");
  EXPECT_EQ(Needs(OtherPath("Out.CATPart")), "1");
  EXPECT_EQ(Needs(OtherPath("Shape.cgr")), "1");

  // A read-only type in the exchange folder: never, even changed there.
  WriteExMapFile("Shape.model", "x");
  EXPECT_EQ(Needs(ExMapPath("Shape.model")), "0");

  // Changed in the exchange folder (or never recorded): sent, in the session
  // or not.
  WriteExMapFile("Loose.CATPart", "x");
  EXPECT_EQ(Needs(ExMapPath("Loose.CATPart")), "1");
  Downloaded("Loose.CATPart");
  EXPECT_EQ(Needs(ExMapPath("Loose.CATPart")), "0") << "recorded, not in the session";
  Touch("Loose.CATPart");
  EXPECT_EQ(Needs(ExMapPath("Loose.CATPart")), "1");

  // In the session, recorded and unchanged: not sent; modified in the
  // session: sent.
  CATDocument* pPart = SavedDoc("Part", ExMapPath("Kept.CATPart"), "Kept");
  Downloaded("Kept.CATPart");
  EXPECT_EQ(Needs(ExMapPath("Kept.CATPart")), "0");
  pPart->SetDirty(TRUE);
  EXPECT_EQ(Needs(ExMapPath("Kept.CATPart")), "1");

  // In the session but its file is missing from the exchange folder: sent.
  SavedDoc("Part", ExMapPath("Gone.CATPart"), "Gone");
  fs::remove(ExMapFile("Gone.CATPart"));
  EXPECT_EQ(Needs(ExMapPath("Gone.CATPart")), "1");

  // A new document that CATIA knows only under its bare file name.
  CATDocument* pNew = NewDoc("Part", "New");
  const std::string NewName = Storage(pNew);
  ASSERT_EQ(NewName.find('/'), std::string::npos);
  EXPECT_EQ(Needs(ExMapPath(NewName.c_str())), "1");

  // No extension: the read-only test cannot tell.
  const std::string NoExtension = Needs(ExMapPath("NoExtension"));
  EXPECT_EQ(NoExtension.rfind("HResultFailedERR_1001 ", 0), 0u) << NoExtension;
  unsigned char* pNull = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentNeedsToBeSavedInPdm("x", pNull, FALSE, FALSE)),
            kdn_test::kAssertionFailed + "pbNeedsToBeSaved != NULL");
}

TEST_F(DocUtilUpdState, TheExchangeFolderIsToldByTheTextBeforeTheLastSeparator) {
  // A recorded, unchanged file of the exchange folder not in the session is
  // not sent; under a path of another folder it is.
  WriteExMapFile("Loose.CATPart", "x");
  Downloaded("Loose.CATPart");
  const std::string Folder = ExMapFile("Loose.CATPart").parent_path().string();
  struct Row {
    std::string path, needs;
  };
  for (const Row& r : {Row{Folder + "/Loose.CATPart", "0"}, Row{Folder + "//Loose.CATPart", "0"},
                       Row{Folder + "\\Loose.CATPart", "0"}, Row{Folder + "///Loose.CATPart", "1"},
                       Row{Folder + "x/Loose.CATPart", "1"}, Row{Folder + "/sub/Loose.CATPart", "1"},
                       Row{"Loose.CATPart", "1"}, Row{"/Loose.CATPart", "1"}}) {
    EXPECT_EQ(Needs(r.path), r.needs) << r.path;
  }
}

TEST_F(DocUtilUpdState, DesignTableFilesDependOnTheirOwnerAndTheExchangeFolderOnly) {
  WriteExMapFile("Table.xls", "x");
  Downloaded("Table.xls");
  EXPECT_EQ(Needs(ExMapPath("Table.xls"), TRUE, FALSE), "0") << "owner not in the session";
  EXPECT_EQ(Needs(ExMapPath("Table.xls"), TRUE, TRUE), "0") << "unchanged";
  EXPECT_EQ(Needs(ExMapPath("Missing.xls"), TRUE, TRUE), "1") << "missing from the exchange folder";
  EXPECT_EQ(Needs(ExMapPath("Missing.xls"), TRUE, FALSE), "0");
  Touch("Table.xls");
  EXPECT_EQ(Needs(ExMapPath("Table.xls"), TRUE, FALSE), "1") << "changed in the exchange folder";
}

TEST_F(DocUtilUpdState, NotSynchronizedComparesTheRootProductWithPdm) {
  CATDocument* pPart = NewDoc("Part", "P1");
  const KDNIPdmNode_var spNode = kdn_test::Hold<KDNIPdmNode_var>(KDNDumpFakeObjNode::New("P1", "k1"));
  unsigned char bNotSynced = 7;

  // No root product (a drawing): in step.
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentIsNotSynchronized(spNode, NewDoc("Drawing"), &bNotSynced, TRUE)), "ok");
  EXPECT_EQ(bNotSynced, 0);

  // Without the node (or without the use-node flag) the changed properties
  // the product tree collects decide: see the node model's tests, whose
  // products are linked to PDM.

  // With the node: its reference attributes, compared by the product tree:
  // in step while PDM records nothing else; out of step once
  // the revision PDM records differs from CATIA's, in step again when CATIA
  // has it.
  const std::string Revision = kdn_test::Narrow(KDNPdmSessionUtil::GetRevisionAttr());
  const KDNIPdmNode_var spWithout = kdn_test::Hold<KDNIPdmNode_var>(DocStateInfoNode::New({}));
  const KDNIPdmNode_var spWithRevision = kdn_test::Hold<KDNIPdmNode_var>(DocStateInfoNode::New({{Revision, "B"}}));
  bNotSynced = 7;
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentIsNotSynchronized(spWithout, pPart, &bNotSynced, TRUE)), "ok");
  EXPECT_EQ(bNotSynced, 0);
  bNotSynced = 7;
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentIsNotSynchronized(spWithRevision, pPart, &bNotSynced, TRUE)), "ok");
  EXPECT_EQ(bNotSynced, 1);
  const CATIPrdProperties_var spPartProperties(RootOf(pPart));
  ASSERT_TRUE(!!spPartProperties);
  ASSERT_EQ(spPartProperties->SetRevision("B"), S_OK);
  bNotSynced = 7;
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentIsNotSynchronized(spWithRevision, pPart, &bNotSynced, TRUE)), "ok");
  EXPECT_EQ(bNotSynced, 0);
  // A PDM-mastered revision that differs from CATIA's: out of step by its
  // direction alone.
  DocStateInfoNode* pMastered = DocStateInfoNode::New({{Revision, "C"}});
  pMastered->m_usDirection = "PdmToCad";
  const KDNIPdmNode_var spMastered = kdn_test::Hold<KDNIPdmNode_var>(pMastered);
  bNotSynced = 7;
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentIsNotSynchronized(spMastered, pPart, &bNotSynced, TRUE)), "ok");
  EXPECT_EQ(bNotSynced, 1);

  EXPECT_EQ(Outcome(KDNDocUtil::DocumentIsNotSynchronized(spNode, nullptr, &bNotSynced, TRUE)),
            kdn_test::kAssertionFailed + "pDocument != NULL");
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentIsNotSynchronized(spNode, pPart, nullptr, TRUE)),
            kdn_test::kAssertionFailed + "pbIsNotSynced != NULL");
}

TEST_F(DocUtilUpdState, ExistsInPdmByTheRootProductOrTheLoadRegistry) {
  const KDNIPdmNode_var spFileNode = kdn_test::Hold<KDNIPdmNode_var>(KDNDumpFakeObjNode::New("F", "file-key"));
  // A document whose root product knows its CATIA file node.
  CATDocument* pAssembly = SavedDoc("Drawing", ExMapPath("Linked.CATDrawing"));
  DocStateLinkedProduct* pProduct = new DocStateLinkedProduct();
  pProduct->m_usPartNumber = "A1";
  pAssembly->AddRoot(static_cast<CATIProduct*>(pProduct));
  CATFrmEditor* pEditor = CATIEditor_var(pAssembly)->GetEditor();

  unsigned char bExists = 7;
  KDNIPdmNode_var spOut;
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentExistsInPdm(pEditor, NULL_var, &bExists, &spOut)), "ok");
  EXPECT_EQ(bExists, 0);
  EXPECT_TRUE(!spOut);
  pProduct->m_spFileNode = spFileNode;
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentExistsInPdm(pEditor, NULL_var, &bExists, &spOut)), "ok");
  EXPECT_EQ(bExists, 1);
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spOut, spFileNode));
  pProduct->Release();

  // A drawing without a product: the load registry, which does not know it,
  // by the PDM object name of the session's drawing class.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"}, {"CATDrawingType", "CAD Drawing"}}));
  CATDocument* pDrawing = SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing"));
  bExists = 7;
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentExistsInPdm(CATIEditor_var(pDrawing)->GetEditor(), NULL_var, &bExists)),
            "ok");
  EXPECT_EQ(bExists, 0);
  // A session that maps drawings to no PDM class gives the drawing no PDM
  // object name: the look-up cannot be made, and the user is told which
  // setting the site lacks.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentExistsInPdm(CATIEditor_var(pDrawing)->GetEditor(), NULL_var, &bExists)),
            "KDNMessageUtil.SessionSettingMissing_1630 CATDrawingType");

  // A Part whose root product's data cannot tell its node type (this
  // program's product data answers only the father): the look-up fails.
  CATDocument* pPart = SavedDoc("Part", ExMapPath("Bare.CATPart"), "Bare");
  EXPECT_NE(Outcome(KDNDocUtil::DocumentExistsInPdm(CATIEditor_var(pPart)->GetEditor(), NULL_var, &bExists)), "ok");

  EXPECT_EQ(Outcome(KDNDocUtil::DocumentExistsInPdm(nullptr, NULL_var, &bExists)),
            kdn_test::kAssertionFailed + "pFrmEditor != NULL");
  EXPECT_EQ(Outcome(KDNDocUtil::DocumentExistsInPdm(pEditor, NULL_var, nullptr)),
            kdn_test::kAssertionFailed + "pbExistsInPdm != NULL");
}

TEST_F(DocUtilUpdState, ExportWritesTheFourEntriesOverOlderOnes) {
  CATHashTabKDNHashTableStringValue Ht(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 7);
  ASSERT_EQ(Outcome(KDNHtUtil::SetValue("CatiaPartNumber", "old", &Ht)), "ok");
  ASSERT_EQ(Outcome(KDNHtUtil::SetValue("Other", "kept", &Ht)), "ok");
  CATDocument* pPart = SavedDoc("Part", ExMapPath("Bracket.CATPart"), "PN-4711");
  auto Value = [&](const char* iKey) {
    CATUnicodeString usValue;
    return SUCCEEDED(KDNHtUtil::GetValue(Ht, iKey, &usValue)) ? kdn_test::Narrow(usValue) : std::string("<none>");
  };

  EXPECT_EQ(Outcome(KDNDocUtil::ExportDataForPdmUpdateProcessCheck(pPart, &Ht)), "ok");
  EXPECT_EQ(Value("CatiaFileName"), "Bracket.CATPart");
  EXPECT_EQ(Value("CatiaFileType"), "CATPart");
  EXPECT_EQ(Value("CatiaPartNumber"), "Bracket") << "the file name, not the root's part number";
  EXPECT_EQ(Value("CatiaFileIsModified"), "true") << "no download recorded";
  EXPECT_EQ(Value("Other"), "kept");
  Downloaded("Bracket.CATPart");
  EXPECT_EQ(Outcome(KDNDocUtil::ExportDataForPdmUpdateProcessCheck(pPart, &Ht)), "ok");
  EXPECT_EQ(Value("CatiaFileIsModified"), "false");
  EXPECT_EQ(Ht.Size(), 5);

  EXPECT_EQ(Outcome(KDNDocUtil::ExportDataForPdmUpdateProcessCheck(nullptr, &Ht)),
            kdn_test::kAssertionFailed + "pDocument != NULL");
  EXPECT_EQ(Outcome(KDNDocUtil::ExportDataForPdmUpdateProcessCheck(pPart, nullptr)),
            kdn_test::kAssertionFailed + "pDataForCheckHt != NULL");
  KDNHashTableUtil::RemoveAll(&Ht, 1);
}

}  // namespace
