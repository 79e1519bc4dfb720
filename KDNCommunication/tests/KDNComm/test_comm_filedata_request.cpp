// File-data updates through the peer: the "updatePdmFileData" request built
// from the file nodes of the saved documents, the product-structure content of
// their products, changed drawing parameters, the files to delete and further
// part objects (whole requests compared byte for byte); when a request goes
// out at all; and what an update takes from its nodes and its context, which
// it takes only once the request has been sent.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDOMElement.h"
#include "CATIMovable.h"
#include "CATIPrdProperties.h"
#include "CATListPtrCATMathTransformation.h"
#include "CATListValKDNCatiaLinkInfo.h"
#include "CATListValKDNChangedCatiaPropertiesInfo.h"
#include "CATListValKDNMaterial.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "CATMathTransformation.h"
#include "CATMmrPartModel.h"
#include "CATSessionServices.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNCommTestSupport.h"
#include "KDNCommUpdateNodes.h"
#include "KDNDrawingUtil.h"
#include "KDNDumpFakes.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNMaterial.h"
#include "KDNPartToPartRelInstanceInfo.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRetrievedCatiaInfo.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestRootProduct.h"
#include "KDNTestSupport.h"

// ---- fakes --------------------------------------------------------------------------------------

// The CATIA product of a saved document: what the update data collection
// kept on it, its custom synchronisation information, its multishape and
// child-position data, and its links to its PDM nodes.
class KDNCommFdrProduct : public KDNDumpFakeProduct {
  CATDeclareClass;

 public:
  // A reference product (one reference, for the caller).
  static KDNCommFdrProduct* NewReference(const char* iPartNumber, const char* iPsnNodeType) {
    KDNCommFdrProduct* pProduct = new KDNCommFdrProduct();
    pProduct->m_usPartNumber = iPartNumber;
    pProduct->m_usPsnNodeType = iPsnNodeType;
    return pProduct;
  }
  // An instance of the reference (null: not loaded).
  static KDNCommFdrProduct* NewInstance(const char* iInstanceName, KDNCommFdrProduct* iReference) {
    KDNCommFdrProduct* pProduct = new KDNCommFdrProduct();
    pProduct->m_usInstanceName = iInstanceName;
    pProduct->m_bIsReference = false;
    if (iReference) {
      pProduct->m_spReference = static_cast<CATIProduct*>(iReference);
      pProduct->m_usPartNumber = iReference->m_usPartNumber;
    }
    return pProduct;
  }

  bool m_bRetained = false;
  KDNRetrievedCatiaInfo m_Retained;
  bool m_bCustomSyncInfo = false;
  CATUnicodeString m_usCustomSyncInfoXml;
  int m_iCustomSyncInfoRemovals = 0;
  CATUnicodeString m_usMultishapeXml;
  CATUnicodeString m_usChildPositionXml;
  KDNIPdmNode_var m_spFileStrucNode;
  KDNIPdmNode_var m_spCatiaFileNode;
  KDNIPdmObjNode_var m_spPartObjNode;
  // How often CATIA was read below the product (its children asked for).
  int m_iChildReads = 0;

  using KDNDumpFakeProduct::GetDirectChildren;
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pDirectChildNodes, CATBoolean bConsiderNodeBehavior,
                            CATBoolean bStopAtArchiveRoot, KDNBomType WantedBomType, CATBoolean bRemoveInvalidNodeTypes,
                            CATBoolean bConsiderIgnoreAtUpdate, CATBoolean bMarkAuxFile,
                            KDNContextProcess iContextProcess) override {
    ++m_iChildReads;
    return KDNDumpFakeProduct::GetDirectChildren(pDirectChildNodes, bConsiderNodeBehavior, bStopAtArchiveRoot,
                                                 WantedBomType, bRemoveInvalidNodeTypes, bConsiderIgnoreAtUpdate,
                                                 bMarkAuxFile, iContextProcess);
  }

  HRESULT RetrievedCatiaInfoIsSet(CATBoolean* pbIsSet, KDNRetrievedCatiaInfo* pInfo) override {
    if (Fails("RetrievedCatiaInfoIsSet") || !pbIsSet || !pInfo) return E_FAIL;
    *pbIsSet = m_bRetained ? TRUE : FALSE;
    if (m_bRetained) *pInfo = m_Retained;
    return S_OK;
  }
  HRESULT CustomSyncInfoIsSet(CATBoolean* pbIsSet) override {
    return Answer("CustomSyncInfoIsSet", pbIsSet, static_cast<CATBoolean>(m_bCustomSyncInfo ? TRUE : FALSE));
  }
  HRESULT GetCustomCustomSyncInfoXmlString(CATUnicodeString* pusXml) override {
    return Answer("GetCustomCustomSyncInfoXmlString", pusXml, m_usCustomSyncInfoXml);
  }
  HRESULT RemoveCustomSyncInfo() override {
    ++m_iCustomSyncInfoRemovals;
    m_bCustomSyncInfo = false;
    return S_OK;
  }
  HRESULT GetMultishapeInfoXml(CATUnicodeString* pusXml) override {
    return Answer("GetMultishapeInfoXml", pusXml, m_usMultishapeXml);
  }
  HRESULT GetChildPositionIndexInfoXml(CATUnicodeString* pusXml, CATBoolean) override {
    return Answer("GetChildPositionIndexInfoXml", pusXml, m_usChildPositionXml);
  }
  HRESULT FileStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean*) override {
    if (!pbExists || !pspIPdmNode) return E_FAIL;
    *pbExists = !!m_spFileStrucNode ? TRUE : FALSE;
    *pspIPdmNode = m_spFileStrucNode;
    return S_OK;
  }
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean) override {
    if (!pbExists || !pspIPdmNode) return E_FAIL;
    *pbExists = !!m_spCatiaFileNode ? TRUE : FALSE;
    *pspIPdmNode = m_spCatiaFileNode;
    return S_OK;
  }
  HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var* pspPartRel,
                                     KDNIPdmObjNode_var* pspPartObj, KDNIPdmObjNode_var* pspFileObj) override {
    if (!pbExist || pspPartRel || pspFileObj || !pspPartObj) return E_FAIL;
    *pbExist = !!m_spPartObjNode ? TRUE : FALSE;
    *pspPartObj = m_spPartObjNode;
    return S_OK;
  }
};

CATImplementClass(KDNCommFdrProduct, Implementation, KDNDumpFakeProduct, CATNull);

// An update context that holds the duplicate information of a running
// duplication.
class KDNCommFdrUpdCtx : public KDNCommFakeUpdCtx {
  CATDeclareClass;

 public:
  static KDNCommFdrUpdCtx* New() { return new KDNCommFdrUpdCtx(); }
  CATBaseUnknown_var m_spSourcePart, m_spSourceFile;
  CATBoolean m_bDuplicateDelete = FALSE, m_bDuplicateSupersede = FALSE;

  HRESULT GetPdmNodesForDuplicate(CATBaseUnknown_var* pspSourcePart, CATBaseUnknown_var* pspSourceFile,
                                  CATBaseUnknown_var* pspTargetPart, CATBoolean* pbDuplicateDelete,
                                  CATBoolean* pbDuplicateSupersede) override {
    if (pspSourcePart) *pspSourcePart = m_spSourcePart;
    if (pspSourceFile) *pspSourceFile = m_spSourceFile;
    if (pspTargetPart) *pspTargetPart = NULL_var;
    if (pbDuplicateDelete) *pbDuplicateDelete = m_bDuplicateDelete;
    if (pbDuplicateSupersede) *pbDuplicateSupersede = m_bDuplicateSupersede;
    return S_OK;
  }
  HRESULT SetSourcePdmNodesForDuplicate(const CATBaseUnknown_var& spSourcePart, const CATBaseUnknown_var& spSourceFile,
                                        CATBoolean bDuplicateDelete, CATBoolean bDuplicateSupersede) override {
    m_spSourcePart = spSourcePart;
    m_spSourceFile = spSourceFile;
    m_bDuplicateDelete = bDuplicateDelete;
    m_bDuplicateSupersede = bDuplicateSupersede;
    return S_OK;
  }
  HRESULT ClearDuplicateInformation() override { return SetSourcePdmNodesForDuplicate(NULL_var, NULL_var, FALSE, FALSE); }
};

CATImplementClass(KDNCommFdrUpdCtx, Implementation, KDNCommFakeUpdCtx, CATNull);

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::Response;
using kdn_comm_update_nodes::ObjectXml;
using kdn_comm_update_nodes::Options;

// A transformation moved by iX along x; new, for the caller.
CATMathTransformation* FdrTranslation(double iX) {
  const double Coef[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, iX, 0, 0};
  return new CATMathTransformation(Coef);
}

// ---- request texts -----------------------------------------------------------------------------

// The request text up to the function's content, as the envelope writes it
// without a session (no time stamp, no session id).
std::string FdrEnvelope(const std::string& iInformation = "-") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<request cadClient=\"CATIA\" customization=\"Std\" KdnConfigItemTimeStamp=\"\">\n"
         "<function name=\"updatePdmFileData\" information=\"" +
         iInformation + "\" >";
}
// The end of a request file.
const char* const kFdrEnd = "</function></request>\n\n";

// "<a name=\"NAME\">VALUE</a>", both as given.
std::string FdrAttr(const std::string& iName, const std::string& iValue) {
  return "<a name=\"" + iName + "\">" + iValue + "</a>";
}

// The placement element of a translation along x.
std::string FdrMatrix(const std::string& iX) {
  const std::string Values[16] = {"1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", iX, "0", "0", "1"};
  const char* const Indices[16] = {"11", "12", "13", "14", "21", "22", "23", "24",
                                   "31", "32", "33", "34", "41", "42", "43", "44"};
  std::string Xml = "<catiaMatrix>\n";
  for (int i = 0; i < 16; i++) Xml += FdrAttr(std::string("CatiaMatrix") + Indices[i], Values[i]);
  return Xml + "</catiaMatrix>\n";
}

// The children of the function element of a request as "<tag>" or, for an
// object or relation, "<tag>:<key>" (the key attribute the fake relations
// write, else the first attribute element).
std::vector<std::string> FdrBody(const std::string& iRequest) {
  const CATIDOMElement_var spRoot = kdn_test::ParseRoot(iRequest.c_str(), false);
  const CATIDOMElement_var spFunction = !spRoot ? CATIDOMElement_var() : kdn_test::Descendant(spRoot, "function");
  if (!spFunction) return {"<no function>"};
  std::vector<std::string> Body;
  for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spFunction)) {
    std::string Entry = kdn_test::TagOf(spChild);
    if (Entry == "o" || Entry == "r") {
      const CATIDOMElement_var spKey = kdn_test::Descendant(spChild, "a");
      const std::string KeyAttr = kdn_test::AttributeOf(spChild, "key");
      Entry += ":" + (!KeyAttr.empty() ? KeyAttr : !spKey ? std::string() : kdn_test::TextOf(spKey));
    }
    Body.push_back(Entry);
  }
  return Body;
}

// ---- the fixture ---------------------------------------------------------------------------------

class CommFileDataRequest : public CommTest {
 protected:
  void SetUp() override {
    CommTest::SetUp();
    StoreSession({});
    Peer().SetResponse("UpdatePdmFileData", Response("updatePdmFileData", "<return>OK</return>"));
    g_KDNLoadManager.CleanAllHashtables();
  }
  void TearDown() override {
    g_KDNLoadManager.CleanAllHashtables();
    Delete_Session("test");
    KDNGlobVarsUtil::RemoveUpdateParameter("Versioning");
    KDNGlobVarsUtil::SetContextProduct("", "");
    CommTest::TearDown();
  }

  // The session of these tests: the three CATIA file classes and the
  // document-structure relation "CATStructure", with further attributes.
  void StoreSession(const KDNSessionAttrs& iMore) {
    KDNSessionAttrs Attrs = {{"CATPartType", "CATPart"},
                             {"CATProductType", "CATProduct"},
                             {"CATDrawingType", "CATDrawing"},
                             {"CatiaDocStructRelType", "CATStructure"}};
    Attrs.insert(Attrs.end(), iMore.begin(), iMore.end());
    ASSERT_EQ(KDNStoreSession(Attrs), S_OK);
  }

  // New nodes and products, kept alive by the test.
  KDNCommUpdateObjNode* NewFile(const char* iKey, const char* iClass, const char* iFileName = "f.CATPart") {
    KDNCommUpdateObjNode* pNode = KDNCommUpdateObjNode::New(iKey, iClass);
    m_Keep.push_back(kdn_test::Hold<CATBaseUnknown_var>(pNode));
    if (iFileName) pNode->SetKdnInfo({{"CatiaFileName", iFileName}});
    return pNode;
  }
  KDNCommUpdateRelNode* NewRelation(const char* iKey, const char* iClass, KDNCommUpdateObjNode* iLeft,
                                    KDNCommUpdateObjNode* iRight,
                                    const std::vector<std::pair<std::string, std::string>>& iKdnInfo = {}) {
    KDNCommUpdateRelNode* pNode = KDNCommUpdateRelNode::New(iKey, iClass, KDNIPdmObjNode_var(iLeft),
                                                            KDNIPdmObjNode_var(iRight));
    m_Keep.push_back(kdn_test::Hold<CATBaseUnknown_var>(pNode));
    if (!iKdnInfo.empty()) pNode->SetKdnInfo(iKdnInfo);
    return pNode;
  }
  KDNCommFdrProduct* NewReference(const char* iPartNumber, const char* iPsnNodeType = "CATProduct") {
    KDNCommFdrProduct* pProduct = KDNCommFdrProduct::NewReference(iPartNumber, iPsnNodeType);
    m_Keep.push_back(kdn_test::Hold<CATBaseUnknown_var>(pProduct));
    return pProduct;
  }
  KDNCommFdrProduct* NewInstance(const char* iInstanceName, KDNCommFdrProduct* iReference) {
    KDNCommFdrProduct* pProduct = KDNCommFdrProduct::NewInstance(iInstanceName, iReference);
    m_Keep.push_back(kdn_test::Hold<CATBaseUnknown_var>(pProduct));
    return pProduct;
  }
  KDNCommFdrUpdCtx* NewContext() {
    KDNCommFdrUpdCtx* pCtx = KDNCommFdrUpdCtx::New();
    m_Keep.push_back(kdn_test::Hold<CATBaseUnknown_var>(pCtx));
    return pCtx;
  }
  // A drawing file object whose PDM drawing attributes are the lists, and
  // its drawing open in the session with the parameters (name, value).
  KDNCommUpdateObjNode* OpenDrawing(const char* iKey, const char* iFileName, const char* iNames,
                                    const char* iValues, const std::vector<std::pair<std::string, std::string>>& iParams) {
    KDNCommUpdateObjNode* pNode = NewFile(iKey, "CATDrawing", nullptr);
    pNode->SetKdnInfo({{"CatiaFileName", iFileName},
                       {KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr().ConvertToStdString(), iNames},
                       {KDNPdmSessionUtil::GetDrwAttrValuesKdnAttr().ConvertToStdString(), iValues}});
    OpenDrawingDocument(iFileName, iParams);
    return pNode;
  }
  // The drawing of the file name open in the session (saved in the exchange
  // folder) with the parameters (name, value).
  static void OpenDrawingDocument(const char* iFileName,
                                  const std::vector<std::pair<std::string, std::string>>& iParams) {
    CATUnicodeString usPath;
    EXPECT_EQ(KDNFileUtil::CreateExMapFilePath(iFileName, &usPath), S_OK);
    CATDocument* pDrawing = nullptr;
    EXPECT_EQ(CATDocumentServices::New("Drawing", pDrawing), S_OK);
    if (!pDrawing) return;
    EXPECT_EQ(CATDocumentServices::SaveAs(*pDrawing, usPath), S_OK);
    CATListValCATUnicodeString Names, Values;
    for (const auto& Param : iParams) {
      Names.Append(Param.first.c_str());
      Values.Append(Param.second.c_str());
    }
    EXPECT_EQ(KDNDrawingUtil::SetParameterToDrawing(pDrawing, Names, Values, KDN_DRW_ATTR_MODIF_ALL, nullptr, TRUE),
              S_OK);
  }
  // A transformation the test keeps.
  CATMathTransformation* Translation(double iX) {
    m_Trafos.emplace_back(FdrTranslation(iX));
    return m_Trafos.back().get();
  }
  static CATListValCATBaseUnknown_var List(const std::vector<CATBaseUnknown*>& iObjects) {
    CATListValCATBaseUnknown_var Objects;
    for (CATBaseUnknown* pObject : iObjects) Objects.Append(CATBaseUnknown_var(pObject));
    return Objects;
  }

  // The arguments of an update; Sync and Async run it.
  struct Update {
    CATListValCATBaseUnknown_var FileNodes;
    CATListValKDNCatiaLinkInfo FileLinks;
    CATListValCATBaseUnknown_var Products;
    CATListValKDNCatiaLinkInfo ProductLinks;
    CATUnicodeString usFilesToDelete;
    CATUnicodeString usInformation;
    CATListValCATBaseUnknown_var AdditionalNodes;
    CATListValCATUnicodeString CatalogPartIds, CatalogCadIds;
    KDNIPdmUpdCtx_var spCtx;
  };
  HRESULT Sync(Update& u, CATIDOMDocument_var* pspResponse) {
    return Comm()->UpdatePdmFileData(u.FileNodes, u.FileLinks, u.Products, u.ProductLinks, u.usFilesToDelete,
                                     pspResponse, u.usInformation, &u.AdditionalNodes, u.CatalogPartIds,
                                     u.CatalogCadIds, nullptr, &u.spCtx);
  }
  HRESULT Async(Update& u) {
    const HRESULT hr =
        Comm()->UpdatePdmFileDataAsync(u.FileNodes, u.FileLinks, u.Products, u.ProductLinks, u.usFilesToDelete,
                                       u.usInformation, &u.AdditionalNodes, u.CatalogPartIds, u.CatalogCadIds,
                                       nullptr, &u.spCtx);
    Peer().WaitForRuns();
    return hr;
  }
  // The requests the peer received for the update, in order.
  std::vector<std::string> Requests() const {
    std::vector<std::string> Texts;
    for (const auto& Call : CallsOf("UpdatePdmFileData"))
      for (const auto& Request : Call.requests) Texts.push_back(Request.text);
    return Texts;
  }
  // The one request the peer received (a test failure otherwise).
  std::string TheRequest() const {
    const std::vector<std::string> Texts = Requests();
    EXPECT_EQ(Texts.size(), 1u);
    return Texts.empty() ? std::string() : Texts.back();
  }

  std::vector<CATBaseUnknown_var> m_Keep;
  std::vector<std::unique_ptr<CATMathTransformation>> m_Trafos;
};

// A link record of the five texts.
KDNCatiaLinkInfo FdrLinks(const char* iFileNames, const char* iClasses, const char* iKeys, const char* iSubClasses) {
  KDNCatiaLinkInfo Info;
  Info.SetData("CATIA link", iFileNames, iClasses, iKeys, iSubClasses);
  return Info;
}

// ---- golden requests -----------------------------------------------------------------------------

// File nodes only: the files to delete, then each object node of the list
// with its dialog data (the versioning choice, the targets of its links when
// a link record belongs to it, the catalogue identifiers) and its status
// attributes; then the further part objects without dialog data or context.
// Entries that are no object nodes are left out; the response comes back.
TEST_F(CommFileDataRequest, GoldenRequestOfFileNodes) {
  KDNGlobVarsUtil::SetUpdateParameter("Versioning", "true", "test");
  KDNCommUpdateObjNode* pFirst = NewFile("K1", "CATPart");
  KDNCommUpdateObjNode* pSecond = NewFile("K2 & co", "CATProduct");
  KDNCommUpdateObjNode* pPart = NewFile("P9", "Part", nullptr);
  KDNCommUpdateRelNode* pRelation = NewRelation("R1", "CATStructure", pSecond, pFirst);
  CATBaseUnknown* pThing = KDNDumpFakeThing::New();
  m_Keep.push_back(kdn_test::Hold<CATBaseUnknown_var>(pThing));
  KDNCommFdrUpdCtx* pCtx = NewContext();

  Update u;
  u.FileNodes = List({pFirst, pRelation, pSecond});
  u.FileLinks.Append(FdrLinks("a.CATPart|b.CATPart", "CATPart|CATPart", "KA|KB", "Sub<1>"));
  u.usFilesToDelete = "K8|K9&x";
  u.usInformation = "update & more";
  u.AdditionalNodes = List({pThing, pPart});
  u.CatalogPartIds.Append("CP1");
  u.CatalogCadIds.Append("CC1");
  u.CatalogCadIds.Append("CC<2>");
  u.spCtx = pCtx;
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Sync(u, &spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
  EXPECT_FALSE(!spResponse);

  const std::string Catalogs =
      "<CatalogPartIdentifiers><c>CP1</c></CatalogPartIdentifiers>"
      "<CatalogCadIdentifiers><c>CC1</c><c>CC&lt;2&gt;</c></CatalogCadIdentifiers>";
  const std::string FirstDialog = "<d>" + FdrAttr("Versioning", "true") +
                                  FdrAttr("KdnLinkTargetFileNames", "a.CATPart|b.CATPart") +
                                  FdrAttr("KdnLinkTargetClasses", "CATPart|CATPart") +
                                  FdrAttr("KdnLinkTargetKeys", "KA|KB") +
                                  FdrAttr("KdnLinkRelSubClasses", "Sub&lt;1&gt;") + Catalogs + "</d>";
  const std::string SecondDialog = "<d>" + FdrAttr("Versioning", "true") + Catalogs + "</d>";
  EXPECT_EQ(TheRequest(), FdrEnvelope("update &amp; more") + "<filesToDelete>K8|K9&amp;x</filesToDelete>" +
                              ObjectXml("K1", "CATPart", FirstDialog, true) +
                              ObjectXml("K2 & co", "CATProduct", SecondDialog, true) +
                              ObjectXml("P9", "Part", "", true) + kFdrEnd);
  // The file nodes with their status attributes and the update's context;
  // the further part objects without either.
  EXPECT_EQ(pFirst->m_ToXmlCalls,
            std::vector<std::string>{Options(true, true, true, false, true, true) + "|inner=" + FirstDialog});
  EXPECT_EQ(pPart->m_ToXmlCalls, std::vector<std::string>{Options(true, true, true, false, false, false) + "|inner="});
  EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
}

// With products: per product the custom synchronisation information of its
// reference, its changed CATIA properties (each with the product's dialog
// data) and the object of its CATIA file (the right end of its CAD structure
// relation; dialog data with multishape and child-position data); after all
// products one relation element per structure relation with its placement,
// then the part-to-part records. The product's data kept from an earlier
// retrieval is used: CATIA is not read.
TEST_F(CommFileDataRequest, GoldenRequestWithProducts) {
  KDNGlobVarsUtil::SetUpdateParameter("Versioning", "true", "test");
  KDNCommUpdateObjNode* pAssembly = NewFile("K1", "CATProduct", "asm1.CATProduct");
  KDNCommUpdateObjNode* pHolder = NewFile("H0", "Part", nullptr);
  KDNCommUpdateRelNode* pFileStructure = NewRelation("CS1", "CATStructure", pHolder, pAssembly);
  KDNCommUpdateRelNode* pStructure = NewRelation("S1", "CATStructure", pAssembly, pHolder,
                                                 {{"KdnRelationKey", "RK1"},
                                                  {"KdnExpandedInConfigContext", "cfg<1>"},
                                                  {"CatiaInstanceName", "Bolt & 1"}});
  KDNCommUpdateRelNode* pPartToPart = NewRelation("PP1", "PartBom", pHolder, pHolder);

  KDNCommFdrProduct* pReference = NewReference("Asm1");
  pReference->m_bCustomSyncInfo = true;
  pReference->m_usCustomSyncInfoXml = "<customSyncInfo><dialog/></customSyncInfo>";
  KDNCommFdrProduct* pProduct = NewInstance("Asm1.1", pReference);
  pProduct->m_spFileStrucNode = KDNIPdmNode_var(pFileStructure);
  pProduct->m_usMultishapeXml = "<multishape a=\"1\"/>";
  pProduct->m_usChildPositionXml = "<childPositions/>";
  pProduct->m_bRetained = true;
  pProduct->m_Retained.m_TrafoChildren.Append(CATBaseUnknown_var(pStructure));
  pProduct->m_Retained.m_Trafos.Append(Translation(12.5));
  KDNChangedCatiaPropertiesInfo Changed;
  Changed.SetPdmProdStrucNode(KDNIPdmNode_var(pStructure));
  Changed.AppendChangedCatiaProperty("CatiaNomenclature", "Nut & bolt");
  pProduct->m_Retained.m_ChangedCatiaProperties.Append(Changed);
  KDNPartToPartRelInstanceInfo PartToPart;
  ASSERT_EQ(PartToPart.SetPartToPartPdmRelation(KDNIPdmRelNode_var(pPartToPart)), S_OK);
  ASSERT_EQ(PartToPart.AppendTrafoMatrixInfo(Translation(3), 1, "Bolt.2"), S_OK);
  pProduct->m_Retained.m_PartToPartRelInstanceInfos.Append(PartToPart);

  Update u;
  u.Products = List({pProduct});
  u.ProductLinks.Append(FdrLinks("c.CATPart", "CATPart", "KC", ""));
  u.spCtx = NewContext();
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Sync(u, &spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);

  const std::string Dialog = "<d>" + FdrAttr("Versioning", "true") + FdrAttr("KdnLinkTargetFileNames", "c.CATPart") +
                             FdrAttr("KdnLinkTargetClasses", "CATPart") + FdrAttr("KdnLinkTargetKeys", "KC") + "</d>";
  const std::string StructureIdentity = FdrAttr("id", "S1") + FdrAttr("reltype", "CATStructure") +
                                        FdrAttr("KdnRelationKey", "RK1");
  CATUnicodeString usPartToPart;
  ASSERT_EQ(PartToPart.ToXml(&usPartToPart, TRUE), S_OK);
  EXPECT_EQ(TheRequest(),
            FdrEnvelope() + "<customSyncInfo><dialog/></customSyncInfo>" + "<r key=\"S1\"><catiaProperties>" +
                FdrAttr("CatiaNomenclature", "Nut &amp; bolt") + "</catiaProperties>" + Dialog + "</r>" +
                ObjectXml("K1", "CATProduct", Dialog + "<multishape a=\"1\"/><childPositions/>", true) + "<r>" +
                StructureIdentity + FdrAttr("KdnExpandedInConfigContext", "cfg&lt;1&gt;") +
                FdrAttr("KdnInstanceName", "Bolt &amp; 1") + FdrMatrix("12.5") + "<catiaProperties>" +
                FdrAttr("CatiaUnit", "1.0") + "</catiaProperties></r>" + usPartToPart.ConvertToStdString() + kFdrEnd);
  EXPECT_EQ(pAssembly->m_ToXmlCalls.size(), 1u);
  EXPECT_EQ(pProduct->m_iChildReads + pReference->m_iChildReads, 0) << "kept data: CATIA is not read";
  // Sent: the reference's custom synchronisation information is taken.
  EXPECT_EQ(pReference->m_iCustomSyncInfoRemovals, 1);
}

// A structure relation of the products names the context product (its name
// and identifier, escaped) inside its CATIA properties when the session has a
// context-product method; without one, or in batch mode, only the unit is
// there.
TEST_F(CommFileDataRequest, StructureRelationsNameTheContextProduct) {
  struct Row {
    const char* pcCase;
    const char* pcMethod;  // null: none in the session
    bool bBatch;
    std::string Properties;
  };
  const std::string Unit = FdrAttr("CatiaUnit", "1.0");
  const Row Rows[] = {
      {"no method", nullptr, false, Unit},
      {"method", "ContextOfCar", false,
       Unit + "<a name= \"ContextProduct\">Car &amp; co</a><a name= \"ContextProductId\">CP&lt;1&gt;</a>"},
      {"method in batch mode", "ContextOfCar", true, Unit},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    if (r.pcMethod)
      StoreSession({{"CustomMethod_ContextProduct", r.pcMethod}});
    else
      StoreSession({});
    if (r.bBatch) KDNGlobVarsUtil::SetUseBatchMode();
    KDNGlobVarsUtil::SetContextProduct("Car & co", "CP<1>");

    KDNCommUpdateObjNode* pAssembly = NewFile("K1", "CATProduct", "asm1.CATProduct");
    KDNCommUpdateObjNode* pHolder = NewFile("H0", "Part", nullptr);
    KDNCommUpdateRelNode* pStructure = NewRelation("S1", "CATStructure", pAssembly, pHolder);
    KDNCommFdrProduct* pProduct = NewInstance("Asm1.1", NewReference("Asm1"));
    pProduct->m_bRetained = true;
    pProduct->m_Retained.m_TrafoChildren.Append(CATBaseUnknown_var(pStructure));
    pProduct->m_Retained.m_Trafos.Append(Translation(2));
    Update u;
    u.Products = List({pProduct});
    CATIDOMDocument_var spResponse;
    const HRESULT hr = Sync(u, &spResponse);
    if (r.bBatch) KDNGlobVarsUtil::UnSetUseBatchMode();
    ASSERT_EQ(hr, S_OK) << kdn_test::ErrorOrNone(hr);
    const std::string Relation = "<r>" + FdrAttr("id", "S1") + FdrAttr("reltype", "CATStructure") + FdrMatrix("2") +
                                 "<catiaProperties>" + r.Properties + "</catiaProperties></r>";
    const std::vector<std::string> Texts = Requests();
    ASSERT_FALSE(Texts.empty());
    EXPECT_NE(Texts.back().find(Relation), std::string::npos) << Texts.back();
  }
}

// A drawing whose parameters changed in CATIA (its drawing open in the
// session) is sent only as its changed parameters (with its dialog data);
// one without changes, and one that is not open, as its object. A drawing
// whose parameters cannot be compared is sent as its object too.
TEST_F(CommFileDataRequest, GoldenRequestOfADrawingWithChangedParameters) {
  KDNCommUpdateObjNode* pChanged = OpenDrawing("D1", "d1.CATDrawing", "{Title}{Sheet}", "{Bracket}{1}",
                                               {{"Title", "Bracket <A>"}, {"Sheet", "2"}});
  KDNCommUpdateObjNode* pUnchanged =
      OpenDrawing("D2", "d2.CATDrawing", "{Title}", "{Same}", {{"Title", "Same"}});
  KDNCommUpdateObjNode* pClosed = NewFile("D3", "CATDrawing", "d3.CATDrawing");

  Update u;
  u.FileNodes = List({pChanged, pUnchanged, pClosed});
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Sync(u, &spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
  const std::string Names = KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr().ConvertToStdString();
  const std::string Values = KDNPdmSessionUtil::GetDrwAttrValuesKdnAttr().ConvertToStdString();
  const std::string ChangedParameters = "<catiaProperties>" + FdrAttr(Names, "{Title}{Sheet}") +
                                        FdrAttr(Values, "{Bracket &lt;A&gt;}{2}") + "</catiaProperties>";
  EXPECT_EQ(TheRequest(), FdrEnvelope() + ObjectXml("D1", "CATDrawing", ChangedParameters + "<d></d>", true) +
                              ObjectXml("D2", "CATDrawing", "<d></d>", true) +
                              ObjectXml("D3", "CATDrawing", "<d></d>", true) + kFdrEnd);
  // The changed drawing is written by its node, with right relations,
  // identifying attributes only and its type, without status attributes.
  EXPECT_EQ(pChanged->m_ToXmlCalls, std::vector<std::string>{kdn_comm_update_nodes::Options(
                                                                  true, true, true, false, false, false) +
                                                              "|inner=" + ChangedParameters + "<d></d>"});

  // PDM's attribute lists of D4 do not fit together: its drawing cannot be
  // compared, and it goes as its object; the update goes on.
  KDNCommUpdateObjNode* pUnread = OpenDrawing("D4", "d4.CATDrawing", "{Title}{Sheet}", "{T}", {{"Title", "X"}});
  u.FileNodes = List({pUnchanged, pUnread});
  ASSERT_EQ(Sync(u, &spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
  const std::vector<std::string> Sent = Requests();
  ASSERT_EQ(Sent.size(), 2u);
  EXPECT_EQ(Sent.back(), FdrEnvelope() + ObjectXml("D2", "CATDrawing", "<d></d>", true) +
                             ObjectXml("D4", "CATDrawing", "<d></d>", true) + kFdrEnd);
}

// Each drawing parameter follows the update direction the session gives it:
// a parameter of the drawing whose direction is "CadToPdm", or that has none,
// goes to PDM when CATIA changed it; one whose direction is "PdmToCad" takes
// PDM's value in the drawing (created when the drawing lacks it) and is not
// sent. A parameter the drawing lacks is never sent, and PDM's write leaves
// the values the user changed for PDM in the drawing.
TEST_F(CommFileDataRequest, DrawingParametersFollowTheirUpdateDirection) {
  StoreSession({{"Title", "Title|CadToPdm|"},
                {"Weight", "Weight|PdmToCad|"},
                {"Scale", "Scale|PdmToCad|"},
                {"Note", "Note|CadToPdm|"},
                {"Same", "Same|PdmToCad|"}});
  KDNCommUpdateObjNode* pDrawing = NewFile("D1", "CATDrawing", nullptr);
  pDrawing->SetKdnInfo({{"CatiaFileName", "d1.CATDrawing"},
                        {KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr().ConvertToStdString(),
                         "{Title}{Weight}{Sheet}{Scale}{Note}{Same}"},
                        {KDNPdmSessionUtil::GetDrwAttrValuesKdnAttr().ConvertToStdString(),
                         "{T-pdm}{5}{1}{1:2}{n-pdm}{S}"},
                        {"KdnIsEditAllowed", "true"},
                        {"KdnIsCheckOutAllowed", "true"},
                        {"KdnIsLatestVersion", "true"}});
  OpenDrawingDocument("d1.CATDrawing", {{"Title", "T-cad"}, {"Weight", "7"}, {"Sheet", "2"}, {"Same", "S"}});
  KDNCommUpdateObjNode* pClosed = NewFile("D2", "CATDrawing", "d2.CATDrawing");

  Update u;
  u.FileNodes = List({pDrawing});
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Sync(u, &spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
  const std::string Names = KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr().ConvertToStdString();
  const std::string Values = KDNPdmSessionUtil::GetDrwAttrValuesKdnAttr().ConvertToStdString();
  const std::string ChangedParameters =
      "<catiaProperties>" + FdrAttr(Names, "{Title}{Sheet}") + FdrAttr(Values, "{T-cad}{2}") + "</catiaProperties>";
  EXPECT_EQ(TheRequest(), FdrEnvelope() + ObjectXml("D1", "CATDrawing", ChangedParameters + "<d></d>", true) + kFdrEnd);

  // The drawing as the update left it, found in the session by its file node.
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(KDNPdmGraphUtil::GetCatiaDocumentPtrInSession(KDNIPdmObjNode_var(pDrawing), &pDocument, FALSE, NULL), S_OK);
  ASSERT_NE(pDocument, nullptr);
  CATListValCATUnicodeString Asked, Got;
  for (const char* pcName : {"Title", "Weight", "Sheet", "Scale", "Note", "Same"}) Asked.Append(pcName);
  CATRawCollint Found;
  ASSERT_EQ(KDNDrawingUtil::GetParameterFromDrawing(pDocument, Asked, &Got, &Found), S_OK);
  std::string State;
  for (int i = 1; i <= Asked.Size(); i++)
    State += Asked[i].ConvertToStdString() + "=" + (Found[i] == 1 ? Got[i].ConvertToStdString() : "-") + " ";
  EXPECT_EQ(State, "Title=T-cad Weight=5 Sheet=2 Scale=1:2 Note=- Same=S ");

  // A drawing that is not open is no document of the session: a plain
  // failure; asking with a document already in hand is a caller's fault.
  CATDocument* pNone = nullptr;
  const HRESULT hrClosed =
      KDNPdmGraphUtil::GetCatiaDocumentPtrInSession(KDNIPdmObjNode_var(pClosed), &pNone, FALSE, NULL);
  EXPECT_EQ(kdn_test::Outcome(hrClosed), "fail");
  EXPECT_EQ(pNone, nullptr);
  EXPECT_EQ(kdn_test::ErrorOrNone(
                KDNPdmGraphUtil::GetCatiaDocumentPtrInSession(KDNIPdmObjNode_var(pDrawing), &pDocument, FALSE, NULL)),
            kdn_test::kAssertionFailed + "*ppDocument == NULL");
}

// An asynchronous update is sent also without content.
TEST_F(CommFileDataRequest, GoldenRequestOfAnEmptyAsynchronousUpdate) {
  Update u;
  ASSERT_EQ(Async(u), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
  EXPECT_EQ(TheRequest(), FdrEnvelope() + kFdrEnd);
}

// ---- golden requests of the node model's own nodes -----------------------------------------------

// The same requests built from the node model's nodes: each object element
// holds the class attribute, the key attribute, the status attributes the
// node has (file nodes only), the dialog data, the node type, the
// duplicate-supersede mark of the first object and, for a part, its right
// relations.
class CommFileDataRealRequest : public CommFileDataRequest {
 protected:
  void SetUp() override {
    CommFileDataRequest::SetUp();
    LoadSchema(kdn_comm_test::CommSchema().Add(
        "<partClasses baseClassName=\"Part\"><partClassName name=\"Part\" canHaveSubParts=\"true\"/></partClasses>"));
  }
  void TearDown() override {
    KDNFakePdmNodeCont::Clear();
    CommFileDataRequest::TearDown();
  }
  // The session's PDM node container knows the nodes by their keys (as a
  // load leaves them, for the load registry's links).
  void InContainer(const std::vector<std::pair<const char*, CATBaseUnknown_var>>& iNodes) {
    if (!Global().m_spPdmNodeCont)
      Global().m_spPdmNodeCont = kdn_test::Hold<KDNIPdmNodeCont_var>(new KDNFakePdmNodeCont());
    for (const auto& Node : iNodes) KDNFakePdmNodeCont::AddNode(Node.first, Node.second);
  }
  static CATListValCATBaseUnknown_var Nodes(const std::vector<CATBaseUnknown_var>& iNodes) {
    CATListValCATBaseUnknown_var List;
    for (const CATBaseUnknown_var& spNode : iNodes) List.Append(spNode);
    return List;
  }

  kdn_comm_update_nodes::RealNodes m_Real;
};

TEST_F(CommFileDataRealRequest, GoldenRequestOfFileNodes) {
  using kdn_comm_update_nodes::RealAttr;
  using kdn_comm_update_nodes::RealObjectXml;
  StoreSession({{"EnableDuplicateSupersede", "true"}});
  KDNGlobVarsUtil::SetUpdateParameter("Versioning", "true", "test");
  const std::string Status =
      RealAttr("modified_on", "2024-05-06 07:08") + RealAttr("locked_by_id", "U<1>") + RealAttr("is_current", "1");
  const CATBaseUnknown_var spFirst =
      m_Real.Object("K1", "CATPart", {{"CatiaFileName", "a.CATPart"}}, RealAttr("name", "not sent") + Status);
  const CATBaseUnknown_var spSecond = m_Real.Object("K2 & co", "CATProduct", {{"CatiaFileName", "b.CATProduct"}});
  const CATBaseUnknown_var spStructure = m_Real.Relation("R1", "CATStructure", spSecond, spFirst);
  const CATBaseUnknown_var spPart = m_Real.Object("P9", "Part");
  m_Real.Relation("PB1", "PartBom", spPart, m_Real.Object("P10", "Part"));
  KDNCommFdrUpdCtx* pCtx = NewContext();
  pCtx->m_spSourceFile = m_Real.Object("OLD & 1", "CATPart");
  pCtx->m_bDuplicateSupersede = TRUE;

  Update u;
  u.FileNodes = Nodes({spFirst, spStructure, spSecond});
  u.FileLinks.Append(FdrLinks("a.CATPart|b.CATPart", "CATPart|CATPart", "KA|KB", "Sub<1>"));
  u.usFilesToDelete = "K8|K9&x";
  u.usInformation = "update & more";
  u.AdditionalNodes = Nodes({spPart});
  u.CatalogPartIds.Append("CP1");
  u.spCtx = pCtx;
  CATIDOMDocument_var spResponse;
  const HRESULT hr = Sync(u, &spResponse);
  ASSERT_EQ(hr, S_OK) << kdn_test::ErrorOrNone(hr);
  EXPECT_FALSE(!spResponse);

  const std::string Catalogs = "<CatalogPartIdentifiers><c>CP1</c></CatalogPartIdentifiers>";
  const std::string FirstDialog = "<d>" + FdrAttr("Versioning", "true") +
                                  FdrAttr("KdnLinkTargetFileNames", "a.CATPart|b.CATPart") +
                                  FdrAttr("KdnLinkTargetClasses", "CATPart|CATPart") +
                                  FdrAttr("KdnLinkTargetKeys", "KA|KB") +
                                  FdrAttr("KdnLinkRelSubClasses", "Sub&lt;1&gt;") + Catalogs + "</d>";
  const std::string SecondDialog = "<d>" + FdrAttr("Versioning", "true") + Catalogs + "</d>";
  EXPECT_EQ(TheRequest(),
            FdrEnvelope("update &amp; more") + "<filesToDelete>K8|K9&amp;x</filesToDelete>" +
                RealObjectXml("K1", "CATPart", FirstDialog, true, "OLD & 1", "", Status) +
                RealObjectXml("K2 & co", "CATProduct", SecondDialog, true) +
                RealObjectXml("P9", "Part", "", true, "",
                              "<rightRelations>" + kdn_comm_update_nodes::RealRightRelationXml("PB1") +
                                  "</rightRelations>") +
                kFdrEnd);
  // Sent: the mark is taken from the context.
  EXPECT_EQ(pCtx->m_bDuplicateSupersede, FALSE);
  EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
}

// With products, from the node model's nodes: the changed-properties element
// of a structure relation carries the relation's left class and left key
// attributes read from the node (a relation from the server has them), its
// placement element does not; the CATIA file object is the model's element;
// the part-to-part relation is the relation writer's element with its left
// part.
TEST_F(CommFileDataRealRequest, GoldenRequestWithProducts) {
  using kdn_comm_update_nodes::RealObjectXml;
  KDNGlobVarsUtil::SetUpdateParameter("Versioning", "true", "test");
  const CATBaseUnknown_var spAssembly = m_Real.Object("K1", "CATProduct", {{"CatiaFileName", "asm1.CATProduct"}});
  const CATBaseUnknown_var spHolder = m_Real.Object("H0", "Part");
  const CATBaseUnknown_var spFileStructure = m_Real.Relation("CS1", "CATStructure", spHolder, spAssembly);
  const CATBaseUnknown_var spStructure =
      m_Real.Relation("S1", "CATStructure", spAssembly, spHolder,
                      {{"KdnRelationKey", "RK1"}, {"KdnExpandedInConfigContext", "cfg<1>"},
                       {"CatiaInstanceName", "Bolt & 1"}},
                      kdn_comm_update_nodes::RealAttr("source_id", "K1") +
                          kdn_comm_update_nodes::RealAttr("source_type", "CATProduct"));
  const CATBaseUnknown_var spPartToPart = m_Real.Relation("PP1", "PartBom", spHolder, spHolder);

  KDNCommFdrProduct* pReference = NewReference("Asm1");
  pReference->m_bCustomSyncInfo = true;
  pReference->m_usCustomSyncInfoXml = "<customSyncInfo><dialog/></customSyncInfo>";
  KDNCommFdrProduct* pProduct = NewInstance("Asm1.1", pReference);
  pProduct->m_spFileStrucNode = spFileStructure;
  pProduct->m_usMultishapeXml = "<multishape a=\"1\"/>";
  pProduct->m_usChildPositionXml = "<childPositions/>";
  pProduct->m_bRetained = true;
  pProduct->m_Retained.m_TrafoChildren.Append(spStructure);
  pProduct->m_Retained.m_Trafos.Append(Translation(12.5));
  KDNChangedCatiaPropertiesInfo Changed;
  Changed.SetPdmProdStrucNode(KDNIPdmNode_var(spStructure));
  Changed.AppendChangedCatiaProperty("CatiaNomenclature", "Nut & bolt");
  pProduct->m_Retained.m_ChangedCatiaProperties.Append(Changed);
  KDNPartToPartRelInstanceInfo PartToPart;
  ASSERT_EQ(PartToPart.SetPartToPartPdmRelation(KDNIPdmRelNode_var(spPartToPart)), S_OK);
  ASSERT_EQ(PartToPart.AppendTrafoMatrixInfo(Translation(3), 1, "Bolt.2"), S_OK);
  pProduct->m_Retained.m_PartToPartRelInstanceInfos.Append(PartToPart);

  Update u;
  u.Products = List({pProduct});
  u.ProductLinks.Append(FdrLinks("c.CATPart", "CATPart", "KC", ""));
  u.spCtx = NewContext();
  CATIDOMDocument_var spResponse;
  const HRESULT hr = Sync(u, &spResponse);
  ASSERT_EQ(hr, S_OK) << kdn_test::ErrorOrNone(hr);

  const std::string Dialog = "<d>" + FdrAttr("Versioning", "true") + FdrAttr("KdnLinkTargetFileNames", "c.CATPart") +
                             FdrAttr("KdnLinkTargetClasses", "CATPart") + FdrAttr("KdnLinkTargetKeys", "KC") + "</d>";
  const std::string StructureIdentity = FdrAttr("id", "S1") + FdrAttr("reltype", "CATStructure") +
                                        FdrAttr("KdnRelationKey", "RK1");
  // The part-to-part relation: its key, the placements, the node type and
  // its left part with that part's right relations.
  CATUnicodeString usPlacements;
  ASSERT_EQ(PartToPart.ToXml(&usPlacements, FALSE), S_OK);
  const std::string PartToPartXml =
      "<r>" + FdrAttr("id", "PP1") + usPlacements.ConvertToStdString() + "<a name=\"NodeType\">RELATION</a>" +
      "<leftObject>" +
      RealObjectXml("H0", "Part", "", true, "",
                    "<rightRelations>" + kdn_comm_update_nodes::RealRightRelationXml("CS1") +
                        kdn_comm_update_nodes::RealRightRelationXml("PP1") + "</rightRelations>") +
      "</leftObject></r>";
  // The changed properties inside the structure relation's own element (its
  // key, the left relation class and relationship, the properties, the
  // dialog data, then what the relation adds itself).
  EXPECT_EQ(TheRequest(),
            FdrEnvelope() + "<customSyncInfo><dialog/></customSyncInfo>" + "<r>" + FdrAttr("id", "S1") +
                FdrAttr("source_type", "CATProduct") + FdrAttr("source_id", "K1") + "<catiaProperties>" +
                FdrAttr("CatiaNomenclature", "Nut &amp; bolt") + "</catiaProperties>" + Dialog +
                FdrAttr("KdnRelationKey", "RK1") + "<a name=\"NodeType\">RELATION</a>" +
                FdrAttr("KdnExpandedInConfigContext", "cfg&lt;1&gt;") + "</r>" +
                RealObjectXml("K1", "CATProduct", Dialog + "<multishape a=\"1\"/><childPositions/>", true) + "<r>" +
                StructureIdentity + FdrAttr("KdnExpandedInConfigContext", "cfg&lt;1&gt;") +
                FdrAttr("KdnInstanceName", "Bolt &amp; 1") + FdrMatrix("12.5") + "<catiaProperties>" +
                FdrAttr("CatiaUnit", "1.0") + "</catiaProperties></r>" + PartToPartXml + kFdrEnd);
  EXPECT_EQ(pProduct->m_iChildReads + pReference->m_iChildReads, 0) << "kept data: CATIA is not read";
  EXPECT_EQ(pReference->m_iCustomSyncInfoRemovals, 1);
}

// A drawing of the node model with changed parameters is sent as its changed
// parameters; one without changes as its object element.
TEST_F(CommFileDataRealRequest, GoldenRequestOfADrawingWithChangedParameters) {
  const std::string Names = KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr().ConvertToStdString();
  const std::string Values = KDNPdmSessionUtil::GetDrwAttrValuesKdnAttr().ConvertToStdString();
  const CATBaseUnknown_var spChanged = m_Real.Object(
      "D1", "CATDrawing", {{"CatiaFileName", "d1.CATDrawing"}, {Names, "{Title}{Sheet}"}, {Values, "{Bracket}{1}"}});
  const CATBaseUnknown_var spUnchanged = m_Real.Object("D2", "CATDrawing", {{"CatiaFileName", "d2.CATDrawing"}});
  OpenDrawingDocument("d1.CATDrawing", {{"Title", "Bracket <A>"}, {"Sheet", "2"}});

  Update u;
  u.FileNodes = Nodes({spChanged, spUnchanged});
  CATIDOMDocument_var spResponse;
  const HRESULT hr = Sync(u, &spResponse);
  ASSERT_EQ(hr, S_OK) << kdn_test::ErrorOrNone(hr);
  const std::string ChangedParameters = "<catiaProperties>" + FdrAttr(Names, "{Title}{Sheet}") +
                                        FdrAttr(Values, "{Bracket &lt;A&gt;}{2}") + "</catiaProperties>";
  EXPECT_EQ(TheRequest(),
            FdrEnvelope() + kdn_comm_update_nodes::RealObjectXml("D1", "CATDrawing", ChangedParameters + "<d></d>", true) +
                kdn_comm_update_nodes::RealObjectXml("D2", "CATDrawing", "<d></d>", true) + kFdrEnd);
}

// ---- what is sent --------------------------------------------------------------------------------

// A synchronous update goes out only with content: without any it succeeds
// without a request and without a response; the files to delete alone, or
// the custom environment alone, are content.
TEST_F(CommFileDataRequest, ASynchronousUpdateIsSentOnlyWithContent) {
  kdn_test::EnvGuard Env;
  Env.Set("KDN_TEST_FDR_ENVIRONMENT", "site <7>");
  struct Row {
    const char* pcCase;
    bool bEnvironment;
    const char* pcFilesToDelete;
    bool bOnlyOtherEntries;
    std::vector<std::string> Body;  // empty: nothing sent
  };
  const Row Rows[] = {
      {"nothing", false, "", false, {}},
      {"only entries that are no object nodes", false, "", true, {}},
      {"only files to delete", false, "K8", false, {"filesToDelete"}},
      {"only the custom environment", true, "", false, {"kdnCustomAttributeNames", "kdnCustomAttributeValues"}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    LoadSchema(r.bEnvironment ? kdn_comm_test::CommSchema().Add(
                                    "<catiaEnvironment><envAttribute env=\"KDN_TEST_FDR_ENVIRONMENT\" "
                                    "pdm=\"Site\"/></catiaEnvironment>")
                              : kdn_comm_test::CommSchema());
    const size_t iBefore = Requests().size();
    Update u;
    u.usFilesToDelete = r.pcFilesToDelete;
    if (r.bOnlyOtherEntries) {
      u.FileNodes = List({NewRelation("R1", "CATStructure", nullptr, nullptr)});
      u.AdditionalNodes = List({NewRelation("R2", "CATStructure", nullptr, nullptr)});
    }
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Sync(u, &spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
    const std::vector<std::string> Texts = Requests();
    EXPECT_EQ(!spResponse, r.Body.empty());
    if (r.Body.empty()) {
      EXPECT_EQ(Texts.size(), iBefore);
      continue;
    }
    ASSERT_EQ(Texts.size(), iBefore + 1);
    EXPECT_EQ(FdrBody(Texts.back()), r.Body);
    if (r.bEnvironment) {
      EXPECT_NE(Texts.back().find("<kdnCustomAttributeNames>{Site}</kdnCustomAttributeNames>"
                                  "<kdnCustomAttributeValues>{site &lt;7&gt;}</kdnCustomAttributeValues>"),
                std::string::npos);
    }
  }
}

// The link records go to the file nodes position for position only when
// there are not more of them than nodes; a record without link sub-classes
// gives no sub-class attribute. The versioning choice goes with every node
// when it is set and not empty.
TEST_F(CommFileDataRequest, LinkTargetsAndVersioningGoWithTheirNodes) {
  const std::string Links = FdrAttr("KdnLinkTargetFileNames", "a") + FdrAttr("KdnLinkTargetClasses", "C") +
                            FdrAttr("KdnLinkTargetKeys", "K");
  struct Row {
    const char* pcCase;
    int iLinkRecords;
    const char* pcSubClasses;
    const char* pcVersioning;  // null: not set
    std::string FirstDialog, SecondDialog;
  };
  const Row Rows[] = {
      {"as many records as nodes", 2, "S", nullptr, "<d>" + Links + FdrAttr("KdnLinkRelSubClasses", "S") + "</d>",
       "<d>" + Links + FdrAttr("KdnLinkRelSubClasses", "S") + "</d>"},
      {"fewer records than nodes", 1, "", nullptr, "<d>" + Links + "</d>", "<d></d>"},
      {"more records than nodes", 3, "S", nullptr, "<d></d>", "<d></d>"},
      {"versioning set", 0, "", "false", "<d>" + FdrAttr("Versioning", "false") + "</d>",
       "<d>" + FdrAttr("Versioning", "false") + "</d>"},
      {"versioning empty", 0, "", "", "<d></d>", "<d></d>"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    KDNGlobVarsUtil::RemoveUpdateParameter("Versioning");
    if (r.pcVersioning) KDNGlobVarsUtil::SetUpdateParameter("Versioning", r.pcVersioning, "test");
    KDNCommUpdateObjNode* pFirst = NewFile("K1", "CATPart");
    KDNCommUpdateObjNode* pSecond = NewFile("K2", "CATPart");
    Update u;
    u.FileNodes = List({pFirst, pSecond});
    for (int i = 0; i < r.iLinkRecords; i++) u.FileLinks.Append(FdrLinks("a", "C", "K", r.pcSubClasses));
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Sync(u, &spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
    ASSERT_EQ(pFirst->m_ToXmlCalls.size(), 1u);
    ASSERT_EQ(pSecond->m_ToXmlCalls.size(), 1u);
    EXPECT_EQ(pFirst->m_ToXmlCalls[0], Options(true, true, true, false, true, true) + "|inner=" + r.FirstDialog);
    EXPECT_EQ(pSecond->m_ToXmlCalls[0], Options(true, true, true, false, true, true) + "|inner=" + r.SecondDialog);
  }
}

// A failed start of a synchronous update is only traced: the response
// decides. A program that ended with another code than 0 after writing its
// answer leaves the update confirmed; one that wrote none fails it. The
// answer is read without the update context: a check the server refused
// fails the update with the server's status and marks nothing in the
// context.
TEST_F(CommFileDataRequest, TheResponseDecidesAfterTheStart) {
  Update u;
  u.usFilesToDelete = "K8";
  CATIDOMDocument_var spResponse;
  Peer().SetControl("[UpdatePdmFileData]\nexit = 3\n");
  const HRESULT hr = Sync(u, &spResponse);
  EXPECT_EQ(hr, S_OK) << kdn_test::ErrorOrNone(hr);
  EXPECT_FALSE(!spResponse);
  spResponse = NULL_var;
  Peer().SetControl("[UpdatePdmFileData]\nexit = 3\nresponse = none\n");
  EXPECT_TRUE(FAILED(Sync(u, &spResponse)));
  EXPECT_TRUE(!spResponse);
  EXPECT_EQ(Requests().size(), 2u);

  Peer().SetControl("");
  Peer().SetResponse("UpdatePdmFileData",
                     Response("updatePdmFileData", kdn_comm_test::PdmMessages({{"ERROR", "check failed"}}) +
                                                       "<transactionStatus>CHECK_FAILED</transactionStatus>"));
  KDNCommFdrUpdCtx* pCtx = NewContext();
  pCtx->m_Attrs["PostProcUpdateInfoFromUpdDlg"] = "x";
  u.spCtx = pCtx;
  EXPECT_EQ(kdn_test::ErrorTextOf(Sync(u, &spResponse), "<no error>"), "KDNMessageUtil.FileDataNotUpdated_1562 CHECK_FAILED");
  EXPECT_TRUE(!spResponse);
  EXPECT_EQ(pCtx->m_Writes, std::vector<std::string>{});
}

// Only an answer that confirms the update is its success: the answer of
// "updatePdmFileData" whose status, when it has one, is "SUCCEEDED" and that
// reports no error. A failed status (with or without the server's message),
// an error beside "SUCCEEDED" and the answer of another request fail the
// update with the reason, on the synchronous road and when the answer of an
// asynchronous one is read; the answer is not handed on.
TEST_F(CommFileDataRequest, OnlyAnAnswerThatConfirmsTheUpdateIsItsSuccess) {
  const std::string Succeeded = "<transactionStatus>SUCCEEDED</transactionStatus>";
  const std::string Failed = "<transactionStatus>FAILED</transactionStatus>";
  const std::string AnError = kdn_comm_test::PdmMessages({{"ERROR", "DEMO-T122 is locked"}});
  struct Row {
    const char* pcCase;
    std::string Answer;
    const char* pcError;  // the error and its parameters; nullptr: success
  };
  const Row Rows[] = {
      {"no status", Response("updatePdmFileData", "<return>OK</return>"), nullptr},
      {"succeeded", Response("updatePdmFileData", Succeeded), nullptr},
      {"succeeded with an information",
       Response("updatePdmFileData", kdn_comm_test::PdmMessages({{"INFORMATION", "done"}}) + Succeeded), nullptr},
      {"failed without a message", Response("updatePdmFileData", Failed), "KDNMessageUtil.FileDataNotUpdated_1562 FAILED"},
      {"failed with the server's message", Response("updatePdmFileData", AnError + Failed), "KDNMessageUtil.FileDataNotUpdated_1562 FAILED"},
      {"a time-out status", Response("updatePdmFileData", "<transactionStatus>FAILED_SESSIONTIMEOUT</transactionStatus>"),
       "KDNMessageUtil.FileDataNotUpdated_1562 FAILED_SESSIONTIMEOUT"},
      {"succeeded with an error", Response("updatePdmFileData", AnError + Succeeded), "KDNMessageUtil.FileDataUpdateReportsErrors_1563"},
      {"an error without a status", Response("updatePdmFileData", AnError), "KDNMessageUtil.FileDataUpdateReportsErrors_1563"},
      {"the answer of another request", Response("checkIn", "<return>OK</return>"), "KDNMessageUtil.ResponseOfAnotherRequest_1564 the update of the file data in PDM"},
      {"no function", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response/>", "KDNMessageUtil.ResponseOfAnotherRequest_1564 the update of the file data in PDM"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    Peer().SetResponse("UpdatePdmFileData", r.Answer);
    Update u;
    u.usFilesToDelete = "K8";
    CATIDOMDocument_var spResponse;
    const HRESULT hr = Sync(u, &spResponse);
    const std::string Text = kdn_test::ErrorTextOf(hr, "<no error>");
    if (!r.pcError) {
      EXPECT_EQ(hr, S_OK) << Text;
      EXPECT_FALSE(!spResponse);
    } else {
      EXPECT_TRUE(FAILED(hr));
      EXPECT_TRUE(!spResponse);
      EXPECT_EQ(Text, r.pcError);
    }
    // The asynchronous road reads the answer the program left.
    WriteExMap("KDNUpdatePdmFileDataResponse.xml", r.Answer);
    CATIDOMDocument_var spAsyncResponse;
    const HRESULT hrAsync = Comm()->GetSoapResponseAfterAsyncCall("UpdatePdmFileData", &spAsyncResponse);
    const std::string AsyncText = kdn_test::ErrorTextOf(hrAsync, "<no error>");
    EXPECT_EQ(SUCCEEDED(hrAsync), r.pcError == nullptr) << AsyncText;
    EXPECT_EQ(!spAsyncResponse, r.pcError != nullptr);
    if (r.pcError) EXPECT_EQ(AsyncText, r.pcError);
  }
}

// ---- what the update takes, and when -------------------------------------------------------------

// The custom synchronisation information of a product's reference and the
// duplicate-supersede mark of the update context go with the request; they
// are taken from the reference and the context once the request has been
// sent. A request whose start fails, or that cannot be written to its end,
// leaves both where they were: the next update sends them again.
TEST_F(CommFileDataRequest, NothingIsTakenBeforeTheRequestIsSent) {
  StoreSession({{"EnableDuplicateSupersede", "true"}});
  struct Row {
    const char* pcCase;
    const char* pcControl;
    bool bWriterFails;
    bool bAsync;
    bool bSent;
  };
  const Row Rows[] = {
      {"sent", "", false, false, true},
      {"sent asynchronously", "", false, true, true},
      {"the start fails", "[UpdatePdmFileData]\nexit = 3\nresponse = none\n", false, false, false},
      {"a later node cannot be written", "", true, false, false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    Peer().SetControl(r.pcControl);
    KDNCommUpdateObjNode* pSource = NewFile("OLD1", "CATPart");
    KDNCommUpdateObjNode* pProductFile = NewFile("K1", "CATPart");
    KDNCommUpdateObjNode* pLater = NewFile("K2", "CATPart");
    if (r.bWriterFails) pLater->m_Fail.insert("ToXml");
    KDNCommFdrProduct* pProduct = NewReference("Bolt", "CATPart");
    pProduct->m_bRetained = true;
    pProduct->m_bCustomSyncInfo = true;
    pProduct->m_usCustomSyncInfoXml = "<customSyncInfo/>";
    pProduct->m_spCatiaFileNode = KDNIPdmNode_var(pProductFile);
    KDNCommFdrUpdCtx* pCtx = NewContext();
    pCtx->m_spSourceFile = KDNIPdmNode_var(pSource);
    pCtx->m_bDuplicateSupersede = TRUE;

    const size_t iBefore = Requests().size();
    Update u;
    u.Products = List({pProduct});
    u.FileNodes = List({pLater});
    u.spCtx = pCtx;
    CATIDOMDocument_var spResponse;
    const HRESULT hr = r.bAsync ? Async(u) : Sync(u, &spResponse);
    EXPECT_EQ(SUCCEEDED(hr), r.bSent) << kdn_test::ErrorOrNone(hr);
    EXPECT_EQ(pProduct->m_iCustomSyncInfoRemovals, r.bSent ? 1 : 0);
    EXPECT_EQ(pCtx->m_bDuplicateSupersede, r.bSent ? FALSE : TRUE);
    EXPECT_EQ(!pCtx->m_spSourceFile, r.bSent);
    const std::vector<std::string> Texts = Requests();
    ASSERT_EQ(Texts.size(), iBefore + (r.bWriterFails ? 0 : 1));
    if (r.bWriterFails) continue;
    // The mark went with the first object written, and only with it.
    EXPECT_NE(Texts.back().find(ObjectXml("K1", "CATPart", "<d></d>", true, "OLD1")), std::string::npos);
    EXPECT_NE(Texts.back().find(ObjectXml("K2", "CATPart", "<d></d>", true)), std::string::npos);
  }
}

// ---- the product-structure content ---------------------------------------------------------------

// A product without data kept from an earlier retrieval has its placements
// and changed properties read from CATIA now: from its product structure
// and the load registry's links of its instances to their PDM relations.
// When that reading fails the update fails and nothing is sent.
TEST_F(CommFileDataRealRequest, ProductsWithoutKeptDataAreReadFromCatia) {
  const std::string InstanceName = KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr().ConvertToStdString();
  const std::string InstanceDescription = KDNPdmSessionUtil::GetInstDescrNameKdnInfoAttr().ConvertToStdString();
  // Asm1 holds Bolt.1, moved to x 7 and described "right" in CATIA; PDM
  // holds it at x 1, described "left".
  CATDocument* pAssemblyDoc = nullptr;
  CATDocument* pBoltDoc = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pAssemblyDoc), S_OK);
  ASSERT_EQ(CATDocumentServices::New("Part", pBoltDoc), S_OK);
  const CATIProduct_var spAssembly = KDNTestRootProduct(pAssemblyDoc);
  const CATIProduct_var spBolt = KDNTestRootProduct(pBoltDoc);
  ASSERT_TRUE(!!spAssembly && !!spBolt);
  spAssembly->SetPartNumber("Asm1");
  spBolt->SetPartNumber("Bolt");
  const CATIProduct_var spBolt1 = spAssembly->AddProduct(spBolt);
  ASSERT_TRUE(!!spBolt1);
  ASSERT_EQ(spBolt1->SetPrdInstanceName("Bolt.1"), S_OK);
  ASSERT_EQ(CATIMovable_var(spBolt1)->SetPosition(*Translation(7), NULL_var), S_OK);
  ASSERT_EQ(CATIPrdProperties_var(spBolt1)->SetDescriptionInst("right"), S_OK);
  kdn_comm_update_nodes::RealEntries Entries = {{InstanceName, "Bolt.1"}, {InstanceDescription, "left"}};
  for (int e = 0; e < 16; e++) {
    static const char* const Elements[16] = {"11", "12", "13", "14", "21", "22", "23", "24",
                                             "31", "32", "33", "34", "41", "42", "43", "44"};
    static const char* const AtOne[16] = {"1", "0", "0", "0", "0", "1", "0", "0",
                                          "0", "0", "1", "0", "1", "0", "0", "1"};
    Entries.push_back({KDNPdmSessionUtil::GetCatiaMatrixAttr().ConvertToStdString() + Elements[e], AtOne[e]});
  }
  const CATBaseUnknown_var spFile = m_Real.Object("K1", "CATProduct", {{"CatiaFileName", "asm1.CATProduct"}});
  const CATBaseUnknown_var spBoltFile = m_Real.Object(
      "K2", "CATPart",
      {{"CatiaFileName", "bolt.CATPart"}, {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "Bolt"}});
  const CATBaseUnknown_var spStructure =
      m_Real.Relation("S1", "CATStructure", spFile, spBoltFile, Entries,
                      kdn_comm_update_nodes::RealAttr("source_id", "K1") +
                          kdn_comm_update_nodes::RealAttr("source_type", "CATProduct"));
  InContainer({{"S1", spStructure}});
  ASSERT_EQ(g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(spStructure), "Asm1", "Bolt.1", "Bolt.1"),
            S_OK);

  Update u;
  u.Products.Append(spAssembly);
  CATIDOMDocument_var spResponse;
  const HRESULT hr = Sync(u, &spResponse);
  ASSERT_EQ(hr, S_OK) << kdn_test::ErrorOrNone(hr);
  const std::string Request = TheRequest();
  EXPECT_EQ(FdrBody(Request), (std::vector<std::string>{"r:S1", "r:S1"}));
  EXPECT_NE(Request.find(FdrAttr(InstanceDescription, "right")), std::string::npos) << Request;
  EXPECT_NE(Request.find(FdrMatrix("7")), std::string::npos) << Request;

  // A reading of the placements that fails: the instance's relation is now
  // a node whose entries cannot be read (a fault no node of the model gives,
  // so a fake node): the update fails and nothing is sent.
  KDNCommUpdateRelNode* pUnreadable =
      NewRelation("S2", "CATStructure", NewFile("K1", "CATProduct"), NewFile("K2", "CATPart"), Entries);
  pUnreadable->m_Fail.insert("GetKdnInfoAttr");
  InContainer({{"S2", CATBaseUnknown_var(pUnreadable)}});
  ASSERT_EQ(g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(pUnreadable), "Asm1", "Bolt.1", "Bolt.1"),
            S_OK);
  EXPECT_TRUE(FAILED(Sync(u, &spResponse)));
  EXPECT_EQ(Requests().size(), 1u);
}

// Custom synchronisation information: written before the product's changed
// properties and taken after the request went; an empty text is not written
// but taken all the same; a text that cannot be read is neither written nor
// taken; a reference that is not loaded has none.
TEST_F(CommFileDataRequest, CustomSynchronisationInformationOfTheReference) {
  struct Row {
    const char* pcCase;
    const char* pcXml;
    const char* pcFail;
    bool bReferenceLoaded;
    bool bWritten;
    int iRemovals;
  };
  const Row Rows[] = {
      {"set", "<customSyncInfo/>", "", true, true, 1},
      {"set and empty", "", "", true, false, 1},
      {"cannot be read", "<customSyncInfo/>", "GetCustomCustomSyncInfoXmlString", true, false, 0},
      {"cannot be asked for", "<customSyncInfo/>", "CustomSyncInfoIsSet", true, false, 0},
      {"reference not loaded", "<customSyncInfo/>", "", false, false, 0},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    KDNCommUpdateRelNode* pStructure = NewRelation("S1", "CATStructure", nullptr, nullptr);
    KDNCommFdrProduct* pReference = NewReference("Asm1");
    pReference->m_bCustomSyncInfo = true;
    pReference->m_usCustomSyncInfoXml = r.pcXml;
    if (*r.pcFail) pReference->m_Fail.insert(r.pcFail);
    KDNCommFdrProduct* pProduct = NewInstance("Asm1.1", r.bReferenceLoaded ? pReference : nullptr);
    pProduct->m_bRetained = true;
    KDNChangedCatiaPropertiesInfo Changed;
    Changed.SetPdmProdStrucNode(KDNIPdmNode_var(pStructure));
    Changed.AppendChangedCatiaProperty("CatiaRevision", "B");
    pProduct->m_Retained.m_ChangedCatiaProperties.Append(Changed);

    const size_t iBefore = Requests().size();
    Update u;
    u.Products = List({pProduct});
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Sync(u, &spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
    ASSERT_EQ(Requests().size(), iBefore + 1);
    EXPECT_EQ(FdrBody(Requests().back()), r.bWritten ? (std::vector<std::string>{"customSyncInfo", "r:S1"})
                                                     : std::vector<std::string>{"r:S1"});
    EXPECT_EQ(pReference->m_iCustomSyncInfoRemovals, r.iRemovals);
  }
}

// Materials of a CATPart reference go into the product's dialog data (so
// into its changed properties and its file object) when the session names a
// method for them; in BOM mode headed by the part object. Materials that
// cannot be read fail the update before anything is sent.
TEST_F(CommFileDataRealRequest, MaterialsOfPartsWhenTheSessionAsksForThem) {
  const std::string Materials =
      "<materials><material><a name=\"name\">Steel &amp; more</a><a name=\"visibility\">true</a>"
      "<a name=\"location\">MainBody</a></material></materials>";
  struct Row {
    const char* pcCase;
    KDNSessionAttrs Session;
    const char* pcType;
    bool bFails;
    std::string Expected;  // the materials in the dialog data
  };
  const Row Rows[] = {
      {"no method", {}, "CATPart", false, ""},
      {"method, a CATPart", {{"CustomMethod_SaveUsedMaterials", "SaveMat"}}, "CATPart", false, Materials},
      {"method, a CATProduct", {{"CustomMethod_SaveUsedMaterials", "SaveMat"}}, "CATProduct", false, ""},
      {"method, BOM mode",
       {{"CustomMethod_SaveUsedMaterials", "SaveMat"}, {"UseBomPartStructure", "true"}},
       "CATPart",
       false,
       "BOM"},
      {"materials cannot be read", {{"CustomMethod_SaveUsedMaterials", "SaveMat"}}, "CATPart", true, ""},
  };
  const std::string PartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString();
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    StoreSession(r.Session);
    g_KDNLoadManager.CleanAllHashtables();
    KDNFakePdmNodeCont::Clear();
    // The reference Bolt, its main body of the material, its CATIA file
    // and part objects linked as a load links them.
    const bool bPart = std::string(r.pcType) == "CATPart";
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(CATDocumentServices::New(bPart ? "Part" : "Product", pDocument), S_OK);
    const CATIProduct_var spProduct = KDNTestRootProduct(pDocument);
    ASSERT_TRUE(!!spProduct);
    spProduct->SetPartNumber("Bolt");
    if (bPart) {
      ASSERT_EQ(CATMmrPartModel::ApplyMaterial(CATMmrPartModel::AddBody(*pDocument, "PartBody"), "Steel & more"),
                S_OK);
    }
    kdn_comm_update_nodes::RealNodes Real;
    const CATBaseUnknown_var spFile =
        Real.Object("K1", r.pcType,
                    {{"CatiaFileName", bPart ? "bolt.CATPart" : "bolt.CATProduct"},
                     {PartNumberAttr, "Bolt"},
                     {"KdnPdmFileObjInfo", std::string("bolt/") + r.pcType}});
    const CATBaseUnknown_var spPart = Real.Object("PART1", "Part", {{PartNumberAttr, "Bolt"}});
    InContainer({{"K1", spFile}, {"PART1", spPart}});
    ASSERT_EQ(kdn_test::ErrorOrNone(g_KDNLoadManager.AddPartPdmItem(KDNIPdmNode_var(spPart))), "<none>");
    ASSERT_EQ(kdn_test::ErrorOrNone(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(spFile), nullptr, "Bolt",
                                                                         KDNIPdmNode_var(spPart), nullptr)),
              "<none>");
    // Its changed properties kept from an earlier retrieval.
    KDNCommUpdateRelNode* pStructure = NewRelation("S1", "CATStructure", nullptr, nullptr);
    KDNChangedCatiaPropertiesInfo Changed;
    Changed.SetPdmProdStrucNode(KDNIPdmNode_var(pStructure));
    Changed.AppendChangedCatiaProperty("CatiaRevision", "B");
    KDNRetrievedCatiaInfo Retained;
    Retained.m_ChangedCatiaProperties.Append(Changed);
    ASSERT_EQ(KDNIPsnNode_var(spProduct)->SetRetrievedCatiaInfo(Retained), S_OK);
    if (r.bFails) CATMmrPartModel::FailNextGetAllBodies(1);

    const size_t iBefore = Requests().size();
    Update u;
    u.Products.Append(spProduct);
    CATIDOMDocument_var spResponse;
    const HRESULT hr = Sync(u, &spResponse);
    CATMmrPartModel::FailNextGetAllBodies(0);
    if (r.bFails) {
      EXPECT_TRUE(FAILED(hr));
      EXPECT_EQ(Requests().size(), iBefore);
      continue;
    }
    ASSERT_EQ(hr, S_OK) << kdn_test::ErrorOrNone(hr);
    ASSERT_EQ(Requests().size(), iBefore + 1);
    std::string Expected = r.Expected;
    if (Expected == "BOM") {
      // Headed by the part object as the part writes itself.
      CATUnicodeString usPartXml;
      ASSERT_EQ(KDNIPdmObjNode_var(spPart)->ToXml(&usPartXml, CATUnicodeString(), CATUnicodeString(), FALSE, FALSE,
                                                 FALSE, NULL, NULL, FALSE),
                S_OK);
      Expected = "<materials>" + usPartXml.ConvertToStdString() + Materials.substr(11);
    }
    const std::string Dialog = "<d></d>" + Expected;
    const std::string Request = Requests().back();
    EXPECT_NE(Request.find("</catiaProperties>" + Dialog), std::string::npos) << Request;
    // The CATIA file object carries the same dialog data.
    EXPECT_NE(Request.find(kdn_comm_update_nodes::RealObjectXml("K1", r.pcType, Dialog, true)), std::string::npos)
        << Request;
  }
}

// The CATIA file object of a product: the node of its file structure, the
// right end of a CAD structure relation standing for it, else its own CATIA
// file node (also for a relation of another class); a CATProduct file gets
// the child positions, a CATPart file not. A product without such a node
// still sends its custom synchronisation information and changed
// properties. A file object reached from two products is written once.
TEST_F(CommFileDataRequest, TheCatiaFileObjectOfEachProduct) {
  struct Row {
    const char* pcCase;
    const char* pcStructure;  // "object", "cad relation", "other relation", "" (none)
    const char* pcFileClass;
    bool bOwnFileNode;
    std::vector<std::string> Body;
    std::string FileInner;
  };
  const Row Rows[] = {
      {"structure object", "object", "CATPart", false, {"r:S1", "o:F1"}, "<d></d><ms/>"},
      {"CAD structure relation", "cad relation", "CATProduct", false, {"r:S1", "o:F1"}, "<d></d><ms/><cp/>"},
      {"other relation", "other relation", "CATProduct", true, {"r:S1", "o:OWN"}, "<d></d><ms/><cp/>"},
      {"no structure node", "", "CATPart", true, {"r:S1", "o:OWN"}, "<d></d><ms/>"},
      {"no file node at all", "", "CATPart", false, {"customSyncInfo", "r:S1"}, ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    KDNCommUpdateObjNode* pFile = NewFile("F1", r.pcFileClass);
    KDNCommUpdateObjNode* pOwn = NewFile("OWN", r.pcFileClass);
    KDNCommUpdateObjNode* pParent = NewFile("PARENT", "Part", nullptr);
    KDNCommUpdateRelNode* pStructure = NewRelation("S1", "CATStructure", nullptr, nullptr);
    KDNCommFdrProduct* pProduct = NewReference("Asm1");
    pProduct->m_usMultishapeXml = "<ms/>";
    pProduct->m_usChildPositionXml = "<cp/>";
    pProduct->m_bRetained = true;
    pProduct->m_bCustomSyncInfo = !*r.pcStructure && !r.bOwnFileNode;
    pProduct->m_usCustomSyncInfoXml = "<customSyncInfo/>";
    KDNChangedCatiaPropertiesInfo Changed;
    Changed.SetPdmProdStrucNode(KDNIPdmNode_var(pStructure));
    Changed.AppendChangedCatiaProperty("CatiaRevision", "B");
    pProduct->m_Retained.m_ChangedCatiaProperties.Append(Changed);
    const std::string Structure = r.pcStructure;
    if (Structure == "object") pProduct->m_spFileStrucNode = KDNIPdmNode_var(pFile);
    if (Structure == "cad relation")
      pProduct->m_spFileStrucNode = KDNIPdmNode_var(NewRelation("CS1", "CATStructure", pParent, pFile));
    if (Structure == "other relation")
      pProduct->m_spFileStrucNode = KDNIPdmNode_var(NewRelation("CS1", "Drawing", pParent, pFile));
    if (r.bOwnFileNode) pProduct->m_spCatiaFileNode = KDNIPdmNode_var(pOwn);

    const size_t iBefore = Requests().size();
    Update u;
    u.Products = List({pProduct});
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Sync(u, &spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
    ASSERT_EQ(Requests().size(), iBefore + 1);
    EXPECT_EQ(FdrBody(Requests().back()), r.Body);
    KDNCommUpdateObjNode* pWritten = r.bOwnFileNode ? pOwn : pFile;
    if (!r.FileInner.empty()) {
      EXPECT_EQ(pWritten->m_ToXmlCalls, std::vector<std::string>{Options(true, true, true, false, true, false) +
                                                                 "|inner=" + r.FileInner});
    }
  }

  KDNCommUpdateObjNode* pShared = NewFile("F1", "CATPart");
  KDNCommFdrProduct* pFirst = NewReference("Asm1");
  KDNCommFdrProduct* pSecond = NewReference("Asm2");
  for (KDNCommFdrProduct* pProduct : {pFirst, pSecond}) {
    pProduct->m_bRetained = true;
    pProduct->m_spCatiaFileNode = KDNIPdmNode_var(pShared);
  }
  Update u;
  u.Products = List({pFirst, pSecond});
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Sync(u, &spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
  EXPECT_EQ(FdrBody(Requests().back()), std::vector<std::string>{"o:F1"});
}

// Each product's file object carries the dialog data of its own links, also
// when products before it had the same links or other ones.
TEST_F(CommFileDataRequest, EachProductsDialogDataFollowItsLinks) {
  KDNGlobVarsUtil::SetUpdateParameter("Versioning", "true", "test");
  struct Row {
    const char* pcKey;
    const char* pcFiles;
    const char* pcSubClasses;
  };
  const Row Rows[] = {{"F1", "a.CATPart", ""}, {"F2", "a.CATPart", ""}, {"F3", "b.CATPart", "S"},
                      {"F4", "a.CATPart", ""}, {"F5", "a.CATPart", "S"}};
  Update u;
  std::vector<KDNCommUpdateObjNode*> Files;
  std::vector<KDNCommFdrProduct*> Products;
  for (const Row& r : Rows) {
    KDNCommUpdateObjNode* pFile = NewFile(r.pcKey, "CATPart");
    KDNCommFdrProduct* pProduct = NewReference((std::string("Asm") + r.pcKey).c_str());
    pProduct->m_bRetained = true;
    pProduct->m_spCatiaFileNode = KDNIPdmNode_var(pFile);
    Files.push_back(pFile);
    Products.push_back(pProduct);
    u.ProductLinks.Append(FdrLinks(r.pcFiles, "CATPart", "K", r.pcSubClasses));
  }
  for (KDNCommFdrProduct* pProduct : Products) u.Products.Append(CATBaseUnknown_var(pProduct));
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Sync(u, &spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
  for (size_t i = 0; i < Files.size(); i++) {
    SCOPED_TRACE(Rows[i].pcKey);
    std::string Dialog = "<d>" + FdrAttr("Versioning", "true") + FdrAttr("KdnLinkTargetFileNames", Rows[i].pcFiles) +
                         FdrAttr("KdnLinkTargetClasses", "CATPart") + FdrAttr("KdnLinkTargetKeys", "K");
    if (*Rows[i].pcSubClasses) Dialog += FdrAttr("KdnLinkRelSubClasses", Rows[i].pcSubClasses);
    Dialog += "</d>";
    EXPECT_EQ(Files[i]->m_ToXmlCalls,
              std::vector<std::string>{Options(true, true, true, false, true, false) + "|inner=" + Dialog});
  }
}

// Relations and placements of different numbers fail before any relation
// element is written, and nothing is sent.
TEST_F(CommFileDataRequest, RelationsWithoutPlacementsFailTheUpdate) {
  KDNCommFdrProduct* pProduct = NewReference("Asm1");
  pProduct->m_bRetained = true;
  pProduct->m_Retained.m_TrafoChildren.Append(CATBaseUnknown_var(NewRelation("S1", "CATStructure", nullptr, nullptr)));
  pProduct->m_Retained.m_TrafoChildren.Append(CATBaseUnknown_var(NewRelation("S2", "CATStructure", nullptr, nullptr)));
  pProduct->m_Retained.m_Trafos.Append(Translation(1));
  Update u;
  u.Products = List({pProduct});
  CATIDOMDocument_var spResponse;
  EXPECT_EQ(kdn_test::ErrorOrNone(Sync(u, &spResponse)),
            kdn_test::kAssertionFailed + "AllKdnPdmRelNodes.Size() == AllTrafoMatrixInfos.Size()");
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(!spResponse);
}

// Values holding markup (instance names, configuration contexts, the context
// product of a session that names a context-product method) are escaped
// once: the request stays well-formed and reads back the values.
TEST_F(CommFileDataRequest, MarkupInRelationValuesIsEscapedOnce) {
  StoreSession({{"CustomMethod_ContextProduct", "CtxMethod"}});
  KDNGlobVarsUtil::SetContextProduct("Ctx & <1>", "id\"1'");
  KDNCommFdrProduct* pProduct = NewReference("Asm1");
  pProduct->m_bRetained = true;
  pProduct->m_Retained.m_TrafoChildren.Append(CATBaseUnknown_var(NewRelation(
      "S1", "CATStructure", nullptr, nullptr,
      {{"KdnExpandedInConfigContext", "a<b>&c"}, {"CatiaInstanceName", "Bolt \"<1>\" & 'x'"}})));
  pProduct->m_Retained.m_Trafos.Append(Translation(1));
  Update u;
  u.Products = List({pProduct});
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Sync(u, &spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);

  const CATIDOMElement_var spRoot = kdn_test::ParseRoot(TheRequest().c_str());
  ASSERT_FALSE(!spRoot);
  std::map<std::string, std::string> Values;
  const CATIDOMElement_var spRelation = kdn_test::Descendant(spRoot, "r");
  ASSERT_FALSE(!spRelation);
  for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spRelation)) {
    if (kdn_test::TagOf(spChild) == "a") Values[kdn_test::AttributeOf(spChild, "name")] = kdn_test::TextOf(spChild);
    if (kdn_test::TagOf(spChild) == "catiaProperties")
      for (const CATIDOMElement_var& spProperty : kdn_test::ChildElements(spChild))
        Values[kdn_test::AttributeOf(spProperty, "name")] = kdn_test::TextOf(spProperty);
  }
  EXPECT_EQ(Values["KdnExpandedInConfigContext"], "a<b>&c");
  EXPECT_EQ(Values["KdnInstanceName"], "Bolt \"<1>\" & 'x'");
  EXPECT_EQ(Values["CatiaUnit"], "1.0");
  EXPECT_EQ(Values["ContextProduct"], "Ctx & <1>");
  EXPECT_EQ(Values["ContextProductId"], "id\"1'");
}

}  // namespace
