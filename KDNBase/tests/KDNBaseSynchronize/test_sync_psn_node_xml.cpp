// The request elements of the main and the child product nodes, their reply
// readers and the rename of the main product to the part number PDM gives
// it: start tags and content as the server reads them, hostile part numbers
// and instance names escaped once and read back unchanged, and no CATIA
// change before the whole reply was read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIMovable.h"
#include "CATIPrdProperties.h"
#include "CATListPtrKDNCatiaNodeForSync.h"
#include "CATMathTransformation.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDumpFakes.h"
#include "KDNErrorUtil.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIDrawing.h"
#include "KDNLoadManager.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNXmlRequestFakes.h"
#include "SyncExchangeTestAccess.h"
#include "SyncNodesFakes.h"
#include "test_sync_request_reply_support.h"

class KDNPsnNodesForSyncXmlTestAccess {
 public:
  static HRESULT Note(KDNMainPsnNodeForSync& Node) { return Node.NotePartNumberFromPdm(); }
  static void SetProduct(KDNMainPsnNodeForSync& Node, const CATIProduct_var& spProduct) {
    Node.m_spIProduct = spProduct;
  }
};

// A product instance over a saved reference (its CATIA properties and file
// name are the reference's) under an assembly reference, placed at the
// identity; what the writers and the rename ask of it is set by the test,
// and the renames are recorded.
class SyncPxProduct : public SyncRenamedProduct<KDNXmlRequestFakeProduct>, public CATIMovable {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, const char* iInstanceName, SyncPxProduct** ppProduct) {
    SyncPxProduct* pProduct = new SyncPxProduct();
    pProduct->StandOnSavedReference("PX-1");
    pProduct->m_usPartNumber = iPartNumber;
    pProduct->m_usInstanceName = iInstanceName;
    pProduct->m_usLinkPartNumber = iPartNumber;
    // The product lives in the document of its reference, its father in
    // a document of its own.
    const CATILinkableObject_var spLinkOnReference(pProduct->m_spReference);
    if (!!spLinkOnReference) pProduct->m_pDocument = spLinkOnReference->GetDocument();
    KDNDumpFakeProduct* pFather = KDNDumpFakeProduct::NewReference("ASM");
    CATDocumentServices::New("Product", pFather->m_pDocument);
    pProduct->m_spFather = kdn_test::Hold<CATIProduct_var>(pFather);
    pProduct->m_pFather = pFather;
    *ppProduct = pProduct;
    return kdn_test::Hold<CATIProduct_var>(pProduct);
  }
  CATIProduct_var m_spFather;
  CATListValCATUnicodeString m_SyncNames, m_SyncValues;          // of the reference
  CATListValCATUnicodeString m_InstSyncNames, m_InstSyncValues;  // of the instance
  CATUnicodeString m_usDialogXml, m_usOriginalInstanceName, m_usDescriptionInst;
  CATUnicodeString m_usPdmNodeType = "CAD Part";
  CATUnicodeString m_usLinkPartNumber;
  CATBoolean m_bActivated = FALSE;
  CATBoolean m_bMultishape = FALSE;
  // Answers as a reference (its properties and file still those of the
  // saved reference).
  bool m_bAnswersAsReference = false;
  // Its name at load cannot be read.
  bool m_bOriginalInstanceNameFails = false;

  HRESULT GetSyncInfoAttributes(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues,
                                CATBoolean bChangeToReference, CATBoolean) override {
    *pNames = bChangeToReference ? m_SyncNames : m_InstSyncNames;
    *pValues = bChangeToReference ? m_SyncValues : m_InstSyncValues;
    return S_OK;
  }
  HRESULT GetDialogXmlString(CATUnicodeString* pusDialogXmlString) override {
    *pusDialogXmlString = m_usDialogXml;
    return S_OK;
  }
  CATBoolean IsComponentActivated() override { return m_bActivated; }
  CATBoolean IsMultishapeNode(const CATUnicodeString&) override { return m_bMultishape; }
  HRESULT GetOriginalInstanceName(CATUnicodeString* pusName) override {
    if (m_bOriginalInstanceNameFails) return E_FAIL;
    *pusName = m_usOriginalInstanceName;
    return S_OK;
  }
  HRESULT GetDescriptionInst(CATUnicodeString& oValue) override {
    oValue = m_usDescriptionInst;
    return S_OK;
  }
  HRESULT GetPdmNodeType(CATUnicodeString* pusPdmNodeType, CATUnicodeString*, CATBoolean*, CATUnicodeString*,
                         CATBoolean, KDNContextProcess) override {
    *pusPdmNodeType = m_usPdmNodeType;
    return S_OK;
  }
  HRESULT GetCatiaPartNumberForLink(CATUnicodeString* pusPartNumber, CATBoolean, CATBoolean*) override {
    *pusPartNumber = m_usLinkPartNumber;
    return S_OK;
  }
  CATIProduct_var FindInstance(const CATIProduct_var&) override {
    return CATIProduct_var(static_cast<KDNDumpFakeProduct*>(this));
  }
  CATIProduct_var FatherProduct() const override { return m_spFather; }
  HRESULT IsReference() const override { return m_bAnswersAsReference ? S_OK : E_FAIL; }
  // CATIMovable
  CATMathTransformation GetPosition(const CATIMovable_var&, CATBoolean) override { return CATMathTransformation(); }
  HRESULT SetPosition(const CATMathTransformation&, const CATIMovable_var&) override { return E_NOTIMPL; }
};

CATImplementClass(SyncPxProduct, Implementation, KDNXmlRequestFakeProduct, CATNull);
CATImplementBOA(CATIMovable, SyncPxProduct);

namespace kdn_sync_psn_node_xml_test {

// A main node whose handles the test sets.
class PxMain : public KDNMainPsnNodeForSync {
 public:
  explicit PxMain(unsigned char bBom) : KDNMainPsnNodeForSync(KDNIPdmUpdCtx_var(), bBom) {}
  void SetProduct(const CATIProduct_var& spProduct) { m_spIProduct = spProduct; }
  void SetDrawing(const CATIEditor_var& spEditor) { m_spIEditorOnDrw = spEditor; }
  void SetCatalog(const CATIEditor_var& spEditor) { m_spIEditorOnCatalog = spEditor; }
  void SetProcess(const CATIEditor_var& spEditor) { m_spIEditorOnCATProcess = spEditor; }
};

// A child node whose product and records the test sets.
class PxChild : public KDNChildPsnNodeForSync {
 public:
  explicit PxChild(unsigned char bBom, const char* iTag = "auxPsnNodeForSync")
      : KDNChildPsnNodeForSync(iTag, KDNIPdmUpdCtx_var(), bBom) {}
  void SetProduct(const CATIProduct_var& spProduct) { m_spIProduct = spProduct; }
  // 1 the part, 2 the file, 3 the structure-relation record.
  KDNPdmNodeForSync& Records(int iWhich) {
    return iWhich == 1 ? m_PartPdmNodeForSync : iWhich == 2 ? m_FilePdmNodeForSync : m_FileRelPdmNodeForSync;
  }
};

const char* const kHostile = "A&B<'\"C";

class SyncPsnNodeXml : public SyncExchangeTest {
 protected:
  void SetUp() override {
    SyncExchangeTest::SetUp();
    g_KDNLoadManager.CleanAllHashtables();
  }
  void TearDown() override {
    g_KDNLoadManager.CleanAllHashtables();
    SyncExchangeTest::TearDown();
  }
  // What the writer appended (the record elements, written by the records
  // themselves, are cut off: the text ends before the first one).
  template <class Node>
  static std::string Written(const Node& iNode) {
    CATUnicodeString usXml;
    KDNErrorUtil::ForgetError(iNode.ToXml(&usXml));
    std::string Xml = Str(usXml);
    for (const char* pcRecord : {"<partPdmNodeForSync", "<filePdmNodeForSync", "<structRelPdmNodeForSync"}) {
      const size_t At = Xml.find(pcRecord);
      if (At != std::string::npos) Xml = Xml.substr(0, At);
    }
    return Xml;
  }
  static std::string Fragment(const KDNChildPsnNodeForSync& Node) {
    CATUnicodeString usXml;
    const HRESULT hr = KDNSyncExchangeTestAccess::Fragment(Node, &usXml);
    EXPECT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
    return Str(usXml);
  }
  // The text of the one "a" named usName in the properties element below
  // the element of that tag.
  static std::string ValueIn(const CATIDOMElement_var& spRoot, const char* iTag, const CATUnicodeString& usName) {
    CATIDOMElement_var spElement, spProperties, spAttr;
    if (FAILED(KDNXmlUtil::GetSingleChildElement(spRoot, iTag, &spElement, FALSE)) ||
        FAILED(KDNXmlUtil::GetSingleChildElement(spElement, KDNPdmSessionUtil::GetCatiaPropertiesAttr(), &spProperties,
                                                 FALSE)) ||
        FAILED(KDNXmlUtil::GetSingleAttributeElement(spProperties, usName, &spAttr)))
      return "<missing>";
    CATUnicodeString usValue;
    EXPECT_EQ(S_OK, KDNXmlUtil::GetCharData(spAttr, &usValue, TRUE));
    return Str(usValue);
  }
  // "status class|info|node key" of a record ("none" without node).
  static std::string Record(const KDNPdmNodeForSync& Record) {
    KDNIPdmNode_var spNode;
    std::string Key = "none";
    if (Record.PdmNodeExists() && SUCCEEDED(Record.GetPdmNode(&spNode)) && !!spNode) Key = Str(spNode->GetPdmKey());
    return Str(Record.GetPdmStatusString()) + " " + Str(Record.GetPdmClassString()) + "|" +
           Str(Record.GetPdmInfoString()) + "|" + Key;
  }
  static std::string AttributeOf(const CATIDOMElement_var& spRoot, const char* iTag, const char* iAttr) {
    CATIDOMElement_var spElement;
    if (FAILED(KDNXmlUtil::GetSingleChildElement(spRoot, iTag, &spElement, FALSE))) return "<missing>";
    CATUnicodeString usValue;
    spElement->GetAttribute(iAttr, usValue);
    return Str(usValue);
  }
};

// An instance writes its reference's properties (its user-defined ones
// too) and its own instance properties; every value of CATIA's, hostile ones too, is escaped once and
// reads back as it was. A nomenclature loses its line break, the reference
// description keeps it.
TEST_F(SyncPsnNodeXml, AnInstanceIsWrittenWithHostileValuesThatReadBackUnchanged) {
  SyncPxProduct* pProduct = nullptr;
  const CATIProduct_var spProduct = SyncPxProduct::Make(kHostile, "Bolt & <1>", &pProduct);
  pProduct->ReferenceProperties()->SetNomenclature("Nom\nclature & co");
  pProduct->ReferenceProperties()->SetDescriptionRef("Line 1\nLine 2 <b>");
  pProduct->m_usOriginalInstanceName = "Bolt 'old'";
  pProduct->m_usDescriptionInst = "inst \"desc\"";
  pProduct->m_bDirty = TRUE;
  pProduct->m_InstSyncNames.Append("Pos");
  pProduct->m_InstSyncValues.Append("x\"1 & 2");
  const CATIPrdProperties_var spOnReference(pProduct->m_spReference);
  ASSERT_TRUE(!!spOnReference);
  ASSERT_EQ(S_OK, spOnReference->SetUserProperty("Colour", "<red> & blue"));
  PxChild Child(FALSE);
  Child.SetProduct(spProduct);
  const std::string Xml = Fragment(Child);
  EXPECT_EQ(std::string::npos, Xml.find("&amp;amp;")) << Xml;
  EXPECT_EQ(0u, Xml.find("<psnNode modified=\"true\" activated=\"false\" ><" + SyncExP() + "><a name=\"" +
                         SyncExName(KDNPdmSessionUtil::GetCatiaPartNumberAttr) + "\">A&amp;B&lt;"))
      << Xml;

  const CATIDOMElement_var spRoot = Parse("<r>" + Xml + "</r>");
  ASSERT_TRUE(!!spRoot);
  EXPECT_EQ(kHostile, ValueIn(spRoot, "psnNode", KDNPdmSessionUtil::GetCatiaPartNumberAttr()));
  EXPECT_EQ("Nomclature & co", ValueIn(spRoot, "psnNode", KDNPdmSessionUtil::GetNomenclatureAttr()));
  EXPECT_EQ("Line 1\nLine 2 <b>", ValueIn(spRoot, "psnNode", KDNPdmSessionUtil::GetDescriptionReferenceAttr()));
  EXPECT_EQ("PX-1.CATPart", ValueIn(spRoot, "psnNode", KDNPdmSessionUtil::GetFileNameAttr()));
  EXPECT_EQ("{Colour}", ValueIn(spRoot, "psnNode", "CadUDPNames")) << Xml;
  EXPECT_EQ("{<red> & blue}", ValueIn(spRoot, "psnNode", "CadUDPValues")) << Xml;
  EXPECT_EQ("<missing>", ValueIn(spRoot, "psnInstanceInformation", "CadUDPValues")) << Xml;
  EXPECT_EQ("Bolt & <1>", ValueIn(spRoot, "psnInstanceInformation", KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr()));
  EXPECT_EQ("Bolt 'old'", ValueIn(spRoot, "psnInstanceInformation", "OriginalInstanceName"));
  EXPECT_EQ("1.0", ValueIn(spRoot, "psnInstanceInformation", KDNPdmSessionUtil::GetCatiaUnitKdnAttr()));
  EXPECT_EQ("inst \"desc\"",
            ValueIn(spRoot, "psnInstanceInformation", KDNPdmSessionUtil::GetInstDescrNameKdnInfoAttr()));
  EXPECT_EQ("<missing>", ValueIn(spRoot, "psnInstanceInformation", "Copied2DProductRelId"));
  EXPECT_EQ("x\"1 & 2", AttributeOf(spRoot, "psnInstanceInformation", "Pos"));
}

// An instance whose name at load cannot be read is not sent without it: the
// fragment fails.
TEST_F(SyncPsnNodeXml, AnInstanceWhoseNameAtLoadCannotBeReadIsNotSent) {
  SyncPxProduct* pProduct = nullptr;
  const CATIProduct_var spProduct = SyncPxProduct::Make("PX-1", "Bolt.1", &pProduct);
  pProduct->m_bOriginalInstanceNameFails = true;
  PxChild Child(FALSE);
  Child.SetProduct(spProduct);
  CATUnicodeString usXml;
  EXPECT_EQ("HResultFailedERR_1001 spPsnNodeInContext->GetOriginalInstanceName",
            kdn_test::Outcome(KDNSyncExchangeTestAccess::Fragment(Child, &usXml)));
}

// Outside batch mode the context product goes with both elements of a
// product node, escaped once, whether the node's instance is still there
// or was removed.
TEST_F(SyncPsnNodeXml, TheContextProductGoesWithBothElementsOfAProductNode) {
  KDNGlobVarsUtil::UnSetUseBatchMode();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CustomMethod_ContextProduct", "m"}}));
  KDNGlobVarsUtil::SetContextProduct("Car & <Co>", "CP'1");
  SyncPxProduct* pProduct = nullptr;
  PxChild Present(FALSE);
  Present.SetProduct(SyncPxProduct::Make("Bolt", "Bolt.1", &pProduct));
  PxChild Removed(FALSE);
  const std::string Xmls[] = {Fragment(Present), Fragment(Removed)};
  KDNGlobVarsUtil::SetContextProduct("", "");
  KDNGlobVarsUtil::SetUseBatchMode();
  for (const std::string& Xml : Xmls) {
    EXPECT_EQ(std::string::npos, Xml.find("&amp;amp;")) << Xml;
    const CATIDOMElement_var spRoot = Parse("<r>" + Xml + "</r>");
    ASSERT_TRUE(!!spRoot) << Xml;
    for (const char* pcTag : {"psnNode", "psnInstanceInformation"}) {
      EXPECT_EQ("Car & <Co>", ValueIn(spRoot, pcTag, "ContextProduct")) << pcTag << ": " << Xml;
      EXPECT_EQ("CP'1", ValueIn(spRoot, pcTag, "ContextProductId")) << pcTag << ": " << Xml;
    }
  }
}

// A reference writes "psnNode" only. Of an archive, the part number gives
// the root part number, the content file and the file name, each escaped
// once.
TEST_F(SyncPsnNodeXml, AReferenceWritesItsPropertiesOnlyAndAnArchiveItsRootAndContent) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"RVQArchiveType", "CAD Archive"}}));
  const struct {
    const char* pcPdmNodeType;
    const char* pcRoot;
    const char* pcContent;
    const char* pcFileName;
  } Rows[] = {
      {"CAD Part", "<missing>", "<missing>", "PX-1.CATPart"},
      {"CAD Archive", "R&D", "R&D.xml", "R&D.RVQArchive"},
  };
  for (const auto& Row : Rows) {
    SyncPxProduct* pProduct = nullptr;
    const CATIProduct_var spProduct = SyncPxProduct::Make("R&D", "", &pProduct);
    pProduct->m_bAnswersAsReference = true;
    pProduct->m_usPdmNodeType = Row.pcPdmNodeType;
    pProduct->m_bActivated = TRUE;
    PxChild Child(FALSE);
    Child.SetProduct(spProduct);
    const std::string Xml = Fragment(Child);
    EXPECT_EQ(std::string::npos, Xml.find("psnInstanceInformation")) << Xml;
    EXPECT_EQ(0u, Xml.find("<psnNode modified=\"false\" activated=\"true\" >")) << Xml;
    EXPECT_EQ(std::string::npos, Xml.find("&amp;amp;")) << Xml;
    const CATIDOMElement_var spRoot = Parse("<r>" + Xml + "</r>");
    EXPECT_EQ("R&D", ValueIn(spRoot, "psnNode", KDNPdmSessionUtil::GetCatiaPartNumberAttr())) << Row.pcPdmNodeType;
    EXPECT_EQ(Row.pcRoot, ValueIn(spRoot, "psnNode", KDNPdmSessionUtil::GetArchiveRootPartNumberAttr()));
    EXPECT_EQ(Row.pcContent, ValueIn(spRoot, "psnNode", KDNPdmSessionUtil::GetArchiveContentFileNameAttr()));
    EXPECT_EQ(Row.pcFileName, ValueIn(spRoot, "psnNode", KDNPdmSessionUtil::GetFileNameAttr()));
  }
}

// The origin recorded on the product's reference goes with its properties
// only when it names a CAD value: then with the part value too, also an
// empty one; a part value alone writes neither.
TEST_F(SyncPsnNodeXml, TheReferencesOriginIsWrittenOnlyWithACadValue) {
  const struct {
    const char* pcCad;
    const char* pcPart;
    const char* pcCadWritten;
    const char* pcPartWritten;
  } Rows[] = {
      {"", "", "<missing>", "<missing>"},
      {"PLM&1", "", "PLM&1", ""},
      {"", "P<2", "<missing>", "<missing>"},
      {"PLM-1", "P-1", "PLM-1", "P-1"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(std::string(Row.pcCad) + " / " + Row.pcPart);
    g_KDNLoadManager.CleanAllHashtables();
    SyncPxProduct* pProduct = nullptr;
    const CATIProduct_var spProduct = SyncPxProduct::Make("PX-1", "Bolt.1", &pProduct);
    const KDNIPsnNode_var spIPsnNodeOnReference(spProduct->GetReferenceProduct());
    ASSERT_TRUE(!!spIPsnNodeOnReference);
    ASSERT_EQ(S_OK, spIPsnNodeOnReference->SetOriginatedFrom(Row.pcCad, Row.pcPart, FALSE));
    PxChild Child(FALSE);
    Child.SetProduct(spProduct);
    const std::string Xml = Fragment(Child);
    EXPECT_EQ(std::string::npos, Xml.find("&amp;amp;")) << Xml;
    const CATIDOMElement_var spRoot = Parse("<r>" + Xml + "</r>");
    ASSERT_TRUE(!!spRoot) << Xml;
    EXPECT_EQ(Row.pcCadWritten, ValueIn(spRoot, "psnNode", "OriginatedFromCad")) << Xml;
    EXPECT_EQ(Row.pcPartWritten, ValueIn(spRoot, "psnNode", "OriginatedFromPart")) << Xml;
    EXPECT_EQ("<missing>", ValueIn(spRoot, "psnInstanceInformation", "OriginatedFromCad")) << Xml;
  }
}

// The instance name the request carries is the key by which the reply item
// finds its node again, hostile characters and all.
TEST_F(SyncPsnNodeXml, AHostileInstanceNameFindsItsNodeInTheReply) {
  SyncPxProduct* pProduct = nullptr;
  const CATIProduct_var spProduct = SyncPxProduct::Make("P-1", kHostile, &pProduct);
  PxChild Child(FALSE);
  Child.SetProduct(spProduct);
  const std::string Item = "<auxPsnNodeForSync id=\"1\">" + Fragment(Child) + "</auxPsnNodeForSync>";
  const CATIDOMElement_var spSection = Parse("<auxPsnNodesForSync>" + Item + "</auxPsnNodesForSync>");
  ASSERT_TRUE(!!spSection);

  std::vector<std::string> Log;
  SyncExNode Node("psnNode", "P-1", &Log);
  Node.SetProduct(spProduct);
  CATListPtrKDNCatiaNodeForSync Nodes;
  Nodes.Append(&Node);
  KDNSynchronizePartState State(NULL_var, FALSE);
  EXPECT_EQ(S_OK, KDNSyncExchangeTestAccess::ChildNodeInfo(State, spSection, "auxPsnNodeForSync", &Nodes));
  EXPECT_EQ(std::vector<std::string>({"P-1<-1"}), Log);
}

// The start tag of a child element: standard part, isBom only for a non-BOM
// product in BOM mode, the reference's synchronisation attributes escaped;
// then the dialog answer as it is (the node's own before its product's),
// then the properties.
TEST_F(SyncPsnNodeXml, AChildsStartTagAndDialogAnswerFollowItsModeAndProduct) {
  const struct {
    const char* pcWhat;
    unsigned char bBom;
    KDNBomType BomType;
    const char* pcNodeDialog;
    const char* pcStart;
  } Rows[] = {
      {"non-BOM product in BOM mode", TRUE, KDN_BOM_TYPE_NONBOM, "",
       "<auxPsnNodeForSync isBom=\"false\"  S=\"1 &amp; &lt;2&gt;\" ><d p=\"product\"/><psnNode "},
      {"BOM product in BOM mode", TRUE, KDN_BOM_TYPE_BOM, "",
       "<auxPsnNodeForSync S=\"1 &amp; &lt;2&gt;\" ><d p=\"product\"/><psnNode "},
      {"non-BOM product outside BOM mode", FALSE, KDN_BOM_TYPE_NONBOM, "<d p=\"node &amp; 1\"/>",
       "<auxPsnNodeForSync S=\"1 &amp; &lt;2&gt;\" ><d p=\"node &amp; 1\"/><psnNode "},
  };
  for (const auto& Row : Rows) {
    SyncPxProduct* pProduct = nullptr;
    const CATIProduct_var spProduct = SyncPxProduct::Make("P-1", "P-1.1", &pProduct);
    pProduct->m_BomType = Row.BomType;
    pProduct->m_SyncNames.Append("S");
    pProduct->m_SyncValues.Append("1 & <2>");
    pProduct->m_usDialogXml = "<d p=\"product\"/>";
    PxChild Child(Row.bBom);
    Child.SetProduct(spProduct);
    Child.SetDialogXmlString(Row.pcNodeDialog);
    EXPECT_EQ(0u, Written(Child).find(Row.pcStart)) << Row.pcWhat << ": " << Written(Child);
  }
  // A removed child has no attributes of its own.
  PxChild Removed(TRUE, "bomChildPsnNodeForSync");
  const std::string RemovedStart = "<bomChildPsnNodeForSync ><psnNode><" + SyncExP() + ">";
  EXPECT_EQ(RemovedStart, Written(Removed).substr(0, RemovedStart.size()));
  CATUnicodeString usXml;
  EXPECT_TRUE(FAILED(Removed.ToXml(nullptr)));
}

// isBom of the main element: the product's BOM type and the node's mode, or
// for a document node the kind of document; a BOM type that is neither BOM
// nor non-BOM writes nothing and fails without an error.
TEST_F(SyncPsnNodeXml, TheMainElementTellsWhetherThePartIsBom) {
  const struct {
    const char* pcWhat;
    unsigned char bBom;
    KDNBomType BomType;  // INVALID: no product
    const char* pcDocument;  // "Catalog", "Process" or nullptr
    const char* pcIsBom;
  } Rows[] = {
      {"BOM product in BOM mode", TRUE, KDN_BOM_TYPE_BOM, nullptr, "true"},
      {"BOM product outside BOM mode", FALSE, KDN_BOM_TYPE_BOM, nullptr, "false"},
      {"non-BOM product in BOM mode", TRUE, KDN_BOM_TYPE_NONBOM, nullptr, "false"},
      {"catalog in BOM mode", TRUE, KDN_BOM_TYPE_INVALID, "Catalog", "false"},
      {"process document in BOM mode", TRUE, KDN_BOM_TYPE_INVALID, "Process", "false"},
      {"no document in BOM mode", TRUE, KDN_BOM_TYPE_INVALID, nullptr, "true"},
      {"no document outside BOM mode", FALSE, KDN_BOM_TYPE_INVALID, nullptr, "false"},
  };
  for (const auto& Row : Rows) {
    PxMain Main(Row.bBom);
    if (Row.BomType != KDN_BOM_TYPE_INVALID) {
      SyncPxProduct* pProduct = nullptr;
      Main.SetProduct(SyncPxProduct::Make("P-1", "", &pProduct));
      pProduct->m_bAnswersAsReference = true;
      pProduct->m_BomType = Row.BomType;
    }
    if (Row.pcDocument && std::string(Row.pcDocument) == "Catalog")
      Main.SetCatalog(Editor("Catalog", "Parts.catalog"));
    if (Row.pcDocument && std::string(Row.pcDocument) == "Process")
      Main.SetProcess(Editor("Process", "Line.CATProcess"));
    const std::string Start = std::string("<mainPsnNodeForSync isBom=\"") + Row.pcIsBom + "\" ";
    EXPECT_EQ(Start, Written(Main).substr(0, Start.size())) << Row.pcWhat;
  }
  PxMain Main(TRUE);
  SyncPxProduct* pProduct = nullptr;
  Main.SetProduct(SyncPxProduct::Make("P-1", "", &pProduct));
  pProduct->m_BomType = KDN_BOM_TYPE_ALL;
  CATUnicodeString usXml("x");
  EXPECT_EQ(E_FAIL, Main.ToXml(&usXml));
  EXPECT_EQ("x", Str(usXml));
  EXPECT_TRUE(FAILED(Main.ToXml(nullptr)));
}

// A drawing tells the model and the part it was created from, each only
// when it has one, escaped; a drawing is a BOM document in BOM mode.
TEST_F(SyncPsnNodeXml, ADrawingTellsWhatItWasCreatedFrom) {
  const struct {
    const char* pcCad;
    const char* pcPart;
    const char* pcAttributes;
  } Rows[] = {
      {"", "", ""},
      {"", "Bracket & Co", "createdFromPart=\"Bracket &amp; Co\" "},
      {"PLM<1>", "", "createdFromId=\"PLM&lt;1&gt;\" "},
      {"PLM-1", "P-1", "createdFromId=\"PLM-1\" createdFromPart=\"P-1\" "},
  };
  const CATIEditor_var spDrawing = Editor("Drawing", "Bracket.CATDrawing");
  const KDNIDrawing_var spIDrawing(spDrawing);
  ASSERT_TRUE(!!spIDrawing);
  for (const auto& Row : Rows) {
    SCOPED_TRACE(std::string(Row.pcCad) + " / " + Row.pcPart);
    ASSERT_EQ(S_OK, spIDrawing->SetOriginatedFrom(Row.pcCad, Row.pcPart));
    PxMain Main(TRUE);
    Main.SetDrawing(spDrawing);
    Main.SetDialogXmlString("<d/>");
    EXPECT_EQ(std::string("<mainPsnNodeForSync isBom=\"true\" ") + Row.pcAttributes + " ><d/>", Written(Main));
  }
}

// The main element of a product: the 2D CATProduct flag, the reference's
// synchronisation attributes escaped, the product node's dialog answer as
// it is, then the product's properties. A document node without product
// names the context product in "infoPsnNode" when the session has a
// context-product method, and nothing without one.
TEST_F(SyncPsnNodeXml, TheMainElementCarriesItsFlagsDialogAndProperties) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}, {"Use2DCatProduct", "true"}}));
  SyncPxProduct* pProduct = nullptr;
  const CATIProduct_var spProduct = SyncPxProduct::Make(kHostile, "", &pProduct);
  pProduct->m_bAnswersAsReference = true;
  pProduct->m_SyncNames.Append("Owner");
  pProduct->m_SyncValues.Append("Tom & \"Jerry\"");
  pProduct->m_usDialogXml = "<dialog><a name=\"x\">1 &amp; 2</a></dialog>";
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIs2DCatProduct(spProduct, TRUE));
  PxMain Main(TRUE);
  Main.SetProduct(spProduct);
  const std::string Xml = Written(Main);
  const std::string Start =
      "<mainPsnNodeForSync isBom=\"true\" is2DCatPrd=\"true\"  Owner=\"Tom &amp; &quot;Jerry&quot;\" >"
      "<dialog><a name=\"x\">1 &amp; 2</a></dialog><psnNode ";
  EXPECT_EQ(Start, Xml.substr(0, Start.size())) << Xml;

  // The properties element is complete: it reads back with the part number.
  const size_t End = Xml.find("</psnNode>");
  ASSERT_NE(std::string::npos, End) << Xml;
  const CATIDOMElement_var spRoot = Parse("<r>" + Xml.substr(Xml.find("<psnNode"), End + 10 - Xml.find("<psnNode")) + "</r>");
  EXPECT_EQ(kHostile, ValueIn(spRoot, "psnNode", KDNPdmSessionUtil::GetCatiaPartNumberAttr()));

  // Without a context-product method nothing stands between the dialog
  // answer and the records.
  PxMain Catalog(TRUE);
  Catalog.SetCatalog(Editor("Catalog", "Parts.catalog"));
  Catalog.SetDialogXmlString("<d/>");
  EXPECT_EQ("<mainPsnNodeForSync isBom=\"false\"  ><d/>", Written(Catalog));

  // The context product is named outside batch mode only.
  KDNGlobVarsUtil::UnSetUseBatchMode();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CustomMethod_ContextProduct", "m"}}));
  KDNGlobVarsUtil::SetContextProduct("Bike & Co", "id\"1");
  EXPECT_EQ("<mainPsnNodeForSync isBom=\"false\"  ><d/><infoPsnNode><cadProperties>"
            "<a name= \"ContextProduct\">Bike &amp; Co</a><a name= \"ContextProductId\">id&quot;1</a>"
            "</cadProperties></infoPsnNode>",
            Written(Catalog));
  KDNGlobVarsUtil::SetContextProduct("", "");
  KDNGlobVarsUtil::SetUseBatchMode();
}

// A product whose reference carries the schema's standard-part property
// with a true value is sent as a standard part, in the main element and in
// a child's; another value, or no such property in the schema, sends none.
TEST_F(SyncPsnNodeXml, AStandardPartIsSentAsOne) {
  const struct {
    const char* pcWhat;
    const char* pcSchemaName;  // the property the schema names ("": none)
    const char* pcValue;       // the reference's value of "StdPart"
    bool bStandard;
  } Rows[] = {
      {"marked", "StdPart", "true", true},
      {"marked with 1", "StdPart", "1", true},
      {"not marked", "StdPart", "no", false},
      {"no property named", "", "true", false},
  };
  for (const auto& Row : Rows) {
    kdn_current_schema_test::SchemaXml Xml;
    if (*Row.pcSchemaName)
      Xml.Add(std::string("<standardPartUserDefPropAttribute name=\"") + Row.pcSchemaName + "\"/>");
    const kdn_current_schema_test::CurrentSchema Schema(Xml);
    SyncPxProduct* pProduct = nullptr;
    const CATIProduct_var spProduct = SyncPxProduct::Make("P-1", "P-1.1", &pProduct);
    const CATIPrdProperties_var spOnReference(pProduct->m_spReference);
    ASSERT_TRUE(!!spOnReference) << Row.pcWhat;
    ASSERT_EQ(S_OK, spOnReference->SetUserProperty("StdPart", Row.pcValue)) << Row.pcWhat;
    PxMain Main(TRUE);
    Main.SetProduct(spProduct);
    const std::string MainXml = Written(Main);
    const std::string MainStart = MainXml.substr(0, MainXml.find('>'));
    EXPECT_EQ(Row.bStandard, MainStart.find("isStandardPart=\"true\" ") != std::string::npos)
        << Row.pcWhat << ": " << MainXml;
    PxChild Child(FALSE);
    Child.SetProduct(spProduct);
    const std::string ChildXml = Written(Child);
    EXPECT_EQ(Row.bStandard ? 0u : std::string::npos, ChildXml.find("<auxPsnNodeForSync isStandardPart=\"true\" "))
        << Row.pcWhat << ": " << ChildXml;
  }
}

// The main reader: the part record is required in BOM mode for a BOM
// product, the file record is read only when there is exactly one; the
// child reader requires exactly one file record.
TEST_F(SyncPsnNodeXml, TheReadersTakeTheirRecordsOnlyWhereTheReplyHasThem) {
  const std::string Part = "<partPdmNodeForSync/>", File = "<mainFilePdmNodeForSync/>";
  const struct {
    const char* pcWhat;
    unsigned char bBom;
    KDNBomType BomType;
    std::string Content;
    bool bSucceeds;
  } Rows[] = {
      {"no records outside BOM mode", FALSE, KDN_BOM_TYPE_BOM, "", true},
      {"two file records", FALSE, KDN_BOM_TYPE_BOM, File + "<x>" + File + "</x>", true},
      {"no part record for a BOM product", TRUE, KDN_BOM_TYPE_BOM, "", false},
      {"two part records", TRUE, KDN_BOM_TYPE_BOM, Part + "<x>" + Part + "</x>", false},
      {"no part record for a non-BOM product", TRUE, KDN_BOM_TYPE_NONBOM, "", true},
  };
  for (const auto& Row : Rows) {
    SyncPxProduct* pProduct = nullptr;
    PxMain Main(Row.bBom);
    Main.SetProduct(SyncPxProduct::Make("P-1", "", &pProduct));
    pProduct->m_BomType = Row.BomType;
    const HRESULT hr = Main.UpdateFromXml(Parse("<mainPsnNodeForSync>" + Row.Content + "</mainPsnNodeForSync>"));
    EXPECT_EQ(Row.bSucceeds, SUCCEEDED(hr)) << Row.pcWhat << ": " << kdn_test::Outcome(hr);
    KDNErrorUtil::ForgetError(hr);
  }
  PxMain Main(FALSE);
  EXPECT_TRUE(FAILED(Main.UpdateFromXml(NULL_var)));

  const std::string AuxFile = "<auxFilePdmNodeForSync/>";
  for (const std::string& Content : {std::string(), AuxFile + "<x>" + AuxFile + "</x>"}) {
    PxChild Child(FALSE);
    EXPECT_TRUE(FAILED(Child.UpdateFromXml(Parse("<auxPsnNodeForSync>" + Content + "</auxPsnNodeForSync>"))))
        << Content;
  }
  PxChild Child(FALSE);
  EXPECT_TRUE(FAILED(Child.UpdateFromXml(NULL_var)));
}

// A part number PDM gives the part renames the product and its link only
// when the whole reply was read (ApplyReplyToCatia), once; a multishape
// node and an unchanged part number are left alone; a file to upload named
// by the old part number follows the rename.
TEST_F(SyncPsnNodeXml, APdmPartNumberRenamesTheProductOnlyAfterTheReply) {
  const struct {
    const char* pcWhat;
    const char* pcPdmPartNumber;  // nullptr: the record holds no PDM node
    CATBoolean bMultishape;
    const char* pcToUpload;
    std::vector<std::string> Renames;
    const char* pcToUploadAfter;
  } Rows[] = {
      {"renamed", "NEW&<1>", FALSE, "OLD", {"link:NEW&<1>", "product:NEW&<1>"}, "NEW&<1>"},
      {"another file to upload", "NEW&<1>", FALSE, "OTHER", {"link:NEW&<1>", "product:NEW&<1>"}, "OTHER"},
      {"multishape", "NEW&<1>", TRUE, "OLD", {}, "OLD"},
      {"the same part number", "OLD", FALSE, "OLD", {}, "OLD"},
      {"no PDM part", nullptr, FALSE, "OLD", {}, "OLD"},
      // Without the state's file to upload the call is an internal error
      // and nothing is renamed.
      {"no file to upload", "NEW&<1>", FALSE, nullptr, {}, nullptr},
  };
  for (const auto& Row : Rows) {
    SyncPxProduct* pProduct = nullptr;
    PxMain Main(TRUE);
    Main.SetProduct(SyncPxProduct::Make("OLD", "", &pProduct));
    pProduct->m_bMultishape = Row.bMultishape;
    if (Row.pcPdmPartNumber) {
      SyncNdObj* pPart = nullptr;
      const KDNIPdmNode_var spPart = SyncNdObj::Make("K-1", "CAD Part", &pPart);
      pPart->m_KdnInfo[SyncExName(KDNPdmSessionUtil::GetCatiaPartNumberAttr)] = Row.pcPdmPartNumber;
      ASSERT_EQ(S_OK, Main.SetPartPdmNode(spPart));
    }
    ASSERT_EQ(S_OK, KDNPsnNodesForSyncXmlTestAccess::Note(Main)) << Row.pcWhat;
    EXPECT_TRUE(pProduct->m_Renames.empty()) << Row.pcWhat;
    CATUnicodeString usToUpload(Row.pcToUpload ? Row.pcToUpload : "");
    CATUnicodeString* pusToUpload = Row.pcToUpload ? &usToUpload : nullptr;
    for (int iCall = 1; iCall <= 2; iCall++) {
      const HRESULT hr = Main.ApplyReplyToCatia(pusToUpload);
      EXPECT_EQ(pusToUpload != nullptr, SUCCEEDED(hr)) << Row.pcWhat << ", call " << iCall;
      KDNErrorUtil::ForgetError(hr);
      EXPECT_EQ(Row.Renames, pProduct->m_Renames) << Row.pcWhat << ", call " << iCall << ": applied once";
      if (Row.pcToUploadAfter) EXPECT_EQ(Row.pcToUploadAfter, Str(usToUpload)) << Row.pcWhat;
    }
  }

  // The next reply read drops what an earlier one asked for.
  SyncPxProduct* pProduct = nullptr;
  PxMain Main(FALSE);
  Main.SetProduct(SyncPxProduct::Make("OLD", "", &pProduct));
  SyncNdObj* pPart = nullptr;
  const KDNIPdmNode_var spPart = SyncNdObj::Make("K-1", "CAD Part", &pPart);
  pPart->m_KdnInfo[SyncExName(KDNPdmSessionUtil::GetCatiaPartNumberAttr)] = "NEW";
  ASSERT_EQ(S_OK, Main.SetPartPdmNode(spPart));
  ASSERT_EQ(S_OK, KDNPsnNodesForSyncXmlTestAccess::Note(Main));
  CATUnicodeString usToUpload("OLD");
  ASSERT_EQ(S_OK, Main.UpdateFromXml(Parse("<mainPsnNodeForSync/>")));
  EXPECT_EQ(S_OK, Main.ApplyReplyToCatia(&usToUpload));
  EXPECT_TRUE(pProduct->m_Renames.empty());
  // And what the state forgets is not carried out.
  ASSERT_EQ(S_OK, KDNPsnNodesForSyncXmlTestAccess::Note(Main));
  Main.ForgetReplyToCatia();
  EXPECT_EQ(S_OK, Main.ApplyReplyToCatia(&usToUpload));
  EXPECT_TRUE(pProduct->m_Renames.empty());
  EXPECT_EQ("OLD", Str(usToUpload));
}

// The records each element holds: the child's file record always, its part
// record unless INVALID, its structure relation outside BOM mode, for a
// non-BOM product or when it is to be deleted; the main element's part and
// file records after its properties. Every element is complete XML.
TEST_F(SyncPsnNodeXml, EachElementHoldsTheRecordsItsModeCallsFor) {
  const KDNPdmStatus None = KDN_PDM_STATUS_INVALID, New = KDN_PDM_STATUS_NOT_IN_PDM,
                     Gone = KDN_PDM_STATUS_TO_BE_DELETED;
  const std::string Psn = "psnNode", File = "filePdmNodeForSync", Part = "partPdmNodeForSync",
                    Rel = "structRelPdmNodeForSync";
  const struct {
    const char* pcWhat;
    unsigned char bBom;
    KDNBomType BomType;  // INVALID: no product
    KDNPdmStatus PartStatus, RelStatus;
    std::vector<std::string> Children;
  } Rows[] = {
      {"BOM product in BOM mode", TRUE, KDN_BOM_TYPE_BOM, New, New, {Psn, File, Part}},
      {"its relation to be deleted", TRUE, KDN_BOM_TYPE_BOM, None, Gone, {Psn, File, Rel}},
      {"BOM product outside BOM mode", FALSE, KDN_BOM_TYPE_BOM, New, New, {Psn, File, Part, Rel}},
      {"non-BOM product in BOM mode", TRUE, KDN_BOM_TYPE_NONBOM, New, New, {Psn, File, Part, Rel}},
      {"removed child in BOM mode", TRUE, KDN_BOM_TYPE_INVALID, None, New, {Psn, "psnInstanceInformation", File}},
  };
  for (const auto& Row : Rows) {
    PxChild Child(Row.bBom);
    if (Row.BomType != KDN_BOM_TYPE_INVALID) {
      SyncPxProduct* pProduct = nullptr;
      Child.SetProduct(SyncPxProduct::Make("P-1", "", &pProduct));
      pProduct->m_bAnswersAsReference = true;
      pProduct->m_BomType = Row.BomType;
    }
    ASSERT_EQ(S_OK, Child.Records(1).SetStatus(Row.PartStatus, "CAD Part", "", NULL_var));
    ASSERT_EQ(S_OK, Child.Records(3).SetStatus(Row.RelStatus, "Doc Structure", "", NULL_var));
    CATUnicodeString usXml;
    ASSERT_EQ(S_OK, Child.ToXml(&usXml)) << Row.pcWhat;
    const CATIDOMElement_var spRoot = Parse(Str(usXml));
    ASSERT_TRUE(!!spRoot) << Row.pcWhat;
    EXPECT_EQ("auxPsnNodeForSync", kdn_test::TagOf(spRoot));
    std::vector<std::string> Children;
    for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spRoot)) Children.push_back(kdn_test::TagOf(spChild));
    EXPECT_EQ(Row.Children, Children) << Row.pcWhat;
  }

  PxMain Main(TRUE);
  SyncPxProduct* pProduct = nullptr;
  Main.SetProduct(SyncPxProduct::Make(kHostile, "", &pProduct));
  pProduct->m_bAnswersAsReference = true;
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, Main.ToXml(&usXml));
  const CATIDOMElement_var spRoot = Parse(Str(usXml));
  ASSERT_TRUE(!!spRoot);
  std::vector<std::string> Children;
  for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spRoot)) Children.push_back(kdn_test::TagOf(spChild));
  EXPECT_EQ(std::vector<std::string>({Psn, Part, File}), Children);
  EXPECT_EQ(kHostile, ValueIn(spRoot, "psnNode", KDNPdmSessionUtil::GetCatiaPartNumberAttr()));
}

// A reply read through the records: the main node takes its part and file
// records, and the part number of the PDM part reaches the product, with
// the file to upload that named the old one, only when the reply is
// applied: by the node itself after its read, through the part's state only
// for a reply that succeeded. A child takes its file and structure-relation
// records.
TEST_F(SyncPsnNodeXml, APdmPartNumberReachesTheProductOnlyWhenTheReplyIsApplied) {
  struct ContainerCleared {
    ~ContainerCleared() { KDNFakePdmNodeCont::Clear(); }
  } Cleared;
  CATUnicodeString usKeyAttr, usClassAttr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetKeyAttr(&usKeyAttr));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetClassAttr(&usClassAttr));
  SyncNdObj* pPart = nullptr;
  const KDNIPdmNode_var spPart = SyncNdObj::Make("K-1", "CAD Part", &pPart);
  pPart->m_KdnInfo[SyncExName(KDNPdmSessionUtil::GetCatiaPartNumberAttr)] = "NEW&<1>";
  KDNFakePdmNodeCont::AddNode("K-1", CATBaseUnknown_var(spPart));
  const std::string Main = "<mainPsnNodeForSync><partPdmNodeForSync pdmStatus=\"EXISTING\"><pdmNode><a name=\"" +
                           Str(usClassAttr) + "\">CAD Part</a><a name=\"" + Str(usKeyAttr) +
                           "\">K-1</a></pdmNode></partPdmNodeForSync><x><mainFilePdmNodeForSync "
                           "pdmStatus=\"NOT_IN_PDM\"/></x></mainPsnNodeForSync>";
  const std::vector<std::string> Renamed = {"link:NEW&<1>", "product:NEW&<1>"};
  const struct {
    const char* pcStatus;  // nullptr: the node reads its element and applies it
    bool bRenamed;
  } Rows[] = {{nullptr, true}, {"SUCCEEDED", true}, {"WAITING_FOR_USER", false}, {"FAILED", false}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcStatus ? Row.pcStatus : "the node");
    SyncPxProduct* pProduct = nullptr;
    const CATIProduct_var spProduct = SyncPxProduct::Make("OLD", "", &pProduct);
    CATUnicodeString usToUpload("OLD");
    if (!Row.pcStatus) {
      PxMain Node(TRUE);
      Node.SetProduct(spProduct);
      ASSERT_EQ(S_OK, Node.UpdateFromXml(Parse(Main)));
      KDNPdmNodeForSync *pPartRecord = nullptr, *pFileRecord = nullptr;
      ASSERT_EQ(S_OK, Node.GetPdmNodesForSync(&pPartRecord, &pFileRecord));
      EXPECT_EQ("EXISTING ||K-1", Record(*pPartRecord));
      EXPECT_EQ("NOT_IN_PDM ||none", Record(*pFileRecord));
      EXPECT_TRUE(pProduct->m_Renames.empty()) << "nothing while the reply is read";
      EXPECT_EQ(S_OK, Node.ApplyReplyToCatia(&usToUpload));
    } else {
      KDNSynchronizePartState State(NULL_var, TRUE);
      KDNPsnNodesForSyncXmlTestAccess::SetProduct(KDNSyncRequestReplyTestAccess::Main(State), spProduct);
      CATIDOMDocument_var spReply;
      Parse("<reply><catiaFileToUpload>OLD</catiaFileToUpload>" + Main + "<transactionStatus>" + Row.pcStatus +
                "</transactionStatus></reply>",
            &spReply);
      const HRESULT hr = State.UpdateStructureFromXml(spReply);
      EXPECT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
      usToUpload = KDNSyncRequestReplyTestAccess::FileToUpload(State);
    }
    EXPECT_EQ(Row.bRenamed ? Renamed : std::vector<std::string>(), pProduct->m_Renames);
    EXPECT_EQ(Row.bRenamed ? "NEW&<1>" : "OLD", Str(usToUpload));
  }

  PxChild Child(FALSE);
  ASSERT_EQ(S_OK, Child.UpdateFromXml(Parse("<auxPsnNodeForSync><auxFilePdmNodeForSync pdmStatus=\"NOT_IN_PDM\"/>"
                                            "<structRelPdmNodeForSync pdmStatus=\"TO_BE_DELETED\"/></auxPsnNodeForSync>")));
  EXPECT_EQ("NOT_IN_PDM ||none", Record(Child.Records(2)));
  EXPECT_EQ("TO_BE_DELETED ||none", Record(Child.Records(3)));
}

}  // namespace kdn_sync_psn_node_xml_test
