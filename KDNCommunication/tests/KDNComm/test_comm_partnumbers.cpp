// Part numbers and nomenclature: the request describes the selected product,
// its parent and its siblings (each loaded one by its PDM object), the flag
// chooses the function and the action, and a product that cannot be written
// whole stops the request before it is sent.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "CATMetaClass.h"
#include "KDNCommTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNTestSupport.h"
#include "KDNXmlRequestFakes.h"
#include "KDNXmlUtil.h"

// A product of the CATIA structure with its PDM node type and the PDM
// objects that stand for it; records how it was asked.
class PartnumberFakeProduct : public KDNXmlRequestFakeProduct {
  CATDeclareClass;

 public:
  static PartnumberFakeProduct* New(const char* iPartNumber, const char* iPdmNodeType) {
    return Made(new PartnumberFakeProduct(), iPartNumber, iPdmNodeType);
  }

  CATUnicodeString m_usPdmNodeType;
  int m_iTypeCalls = 0;
  bool m_bTypeAskedForMore = false;
  CATBoolean m_bTypeFlag = FALSE;
  int m_iTypeContext = -1;

  CATBoolean m_bPdmNodesExist = FALSE;
  KDNIPdmObjNode_var m_spPart, m_spFile;
  int m_iLinkCalls = 0;
  bool m_bRelationAsked = false;

  HRESULT GetPdmNodeType(CATUnicodeString* pusPdmNodeType, CATUnicodeString* pusPdmNodeTypeNlsString,
                         CATBoolean* pbIsCatiaFileType, CATUnicodeString* pusPartPdmNodeType, CATBoolean bMarkAuxFile,
                         KDNContextProcess iContextProcess) override {
    m_iTypeCalls++;
    m_bTypeAskedForMore = pusPdmNodeTypeNlsString || pbIsCatiaFileType || pusPartPdmNodeType;
    m_bTypeFlag = bMarkAuxFile;
    m_iTypeContext = static_cast<int>(iContextProcess);
    return Answer("GetPdmNodeType", pusPdmNodeType, m_usPdmNodeType);
  }
  HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var* pspIPdmRelNodeOnPartRel,
                                     KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj,
                                     KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj) override {
    m_iLinkCalls++;
    m_bRelationAsked = pspIPdmRelNodeOnPartRel != nullptr;
    if (Fails("CorrespondingPdmNodesExist") || !pbExist) return E_FAIL;
    *pbExist = m_bPdmNodesExist;
    if (pspIPdmObjNodeOnPartObj) *pspIPdmObjNodeOnPartObj = m_spPart;
    if (pspIPdmObjNodeOnFileObj) *pspIPdmObjNodeOnFileObj = m_spFile;
    return S_OK;
  }

 protected:
  // Each product stands on a saved reference of its part number, named
  // "Nom" in CATIA's properties.
  template <class Fake>
  static Fake* Made(Fake* pProduct, const char* iPartNumber, const char* iPdmNodeType) {
    pProduct->StandOnSavedReference(iPartNumber);
    pProduct->m_usPdmNodeType = iPdmNodeType;
    if (!!pProduct->ReferenceProperties()) pProduct->ReferenceProperties()->SetNomenclature("Nom");
    return pProduct;
  }
};

CATImplementClass(PartnumberFakeProduct, Implementation, KDNXmlRequestFakeProduct, CATNull);

// A product that does not know its PDM nodes (no KDNILinkToKdn).
class PartnumberUnlinkedProduct : public PartnumberFakeProduct {
  CATDeclareClass;

 public:
  static PartnumberUnlinkedProduct* New(const char* iPartNumber, const char* iPdmNodeType) {
    return Made(new PartnumberUnlinkedProduct(), iPartNumber, iPdmNodeType);
  }
};

CATImplementClass(PartnumberUnlinkedProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, PartnumberUnlinkedProduct);
CATImplementBOA(KDNIPsnNode, PartnumberUnlinkedProduct);
CATImplementBOA(CATIPrdProperties, PartnumberUnlinkedProduct);

// A PDM object that writes the start of its element and then fails.
class PartnumberHalfWrittenObjNode : public KDNXmlRequestFakeObjNode {
  CATDeclareClass;

 public:
  HRESULT ToXml(CATUnicodeString* pusPdmObjectXmlString, const CATUnicodeString&, const CATUnicodeString&,
                const CATBoolean&, const CATBoolean&, const CATBoolean&, CATListValCATUnicodeString*,
                KDNIPdmUpdCtx_var*, const CATBoolean&) override {
    *pusPdmObjectXmlString += "<o><a name=\"id\">";
    return E_FAIL;
  }
};

CATImplementClass(PartnumberHalfWrittenObjNode, Implementation, KDNXmlRequestFakeObjNode, CATNull);

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::Response;
using kdn_test::Hold;

// A product set for the request: the selection, its parent and siblings,
// each held here (the pointers stay valid while the handles live).
struct PartnumberScene {
  PartnumberFakeProduct* pSelection = nullptr;
  PartnumberFakeProduct* pParent = nullptr;
  std::vector<PartnumberFakeProduct*> Siblings;
  KDNXmlRequestFakeObjNode* pParentPart = nullptr;
  KDNXmlRequestFakeObjNode* pParentFile = nullptr;
  KDNXmlRequestFakeObjNode* pSiblingPart = nullptr;
  KDNXmlRequestFakeObjNode* pSiblingFile = nullptr;

  KDNIPsnNode_var spSelection, spParent;
  CATListValCATBaseUnknown_var SiblingList;

  // Selection "SEL" of type "Part & <Co>"; parent "ASM" loaded (part and
  // file object); siblings: "S1" loaded with a part object, "S2" loaded with
  // only a file object, "S3" known to the link but without PDM objects, "S4"
  // without a link.
  PartnumberScene() {
    pSelection = PartnumberFakeProduct::New("SEL", "Part & <Co>");
    spSelection = Hold<KDNIPsnNode_var>(pSelection);
    pParent = PartnumberFakeProduct::New("ASM", "Assembly");
    spParent = Hold<KDNIPsnNode_var>(pParent);
    pParentPart = KDNXmlRequestFakeObjNode::New("PART-ASM", "Part");
    pParent->m_spPart = Hold<KDNIPdmObjNode_var>(pParentPart);
    pParentFile = KDNXmlRequestFakeObjNode::New("FILE-ASM", "CATProduct");
    pParent->m_spFile = Hold<KDNIPdmObjNode_var>(pParentFile);
    pParent->m_bPdmNodesExist = TRUE;

    PartnumberFakeProduct* pS1 = PartnumberFakeProduct::New("S1", "T1");
    pSiblingPart = KDNXmlRequestFakeObjNode::New("PART-S1", "Part");
    pS1->m_spPart = Hold<KDNIPdmObjNode_var>(pSiblingPart);
    pS1->m_bPdmNodesExist = TRUE;
    PartnumberFakeProduct* pS2 = PartnumberFakeProduct::New("S2", "T2");
    pSiblingFile = KDNXmlRequestFakeObjNode::New("FILE-S2", "CATPart");
    pS2->m_spFile = Hold<KDNIPdmObjNode_var>(pSiblingFile);
    pS2->m_bPdmNodesExist = TRUE;
    PartnumberFakeProduct* pS3 = PartnumberFakeProduct::New("S3", "T3");
    pS3->m_spPart = Hold<KDNIPdmObjNode_var>(KDNXmlRequestFakeObjNode::New("PART-S3-STALE", "Part"));
    pS3->m_bPdmNodesExist = FALSE;
    PartnumberFakeProduct* pS4 = PartnumberUnlinkedProduct::New("S4", "T4");
    for (PartnumberFakeProduct* pSibling : {pS1, pS2, pS3, pS4}) {
      Siblings.push_back(pSibling);
      SiblingList.Append(Hold<KDNIPsnNode_var>(pSibling));
    }
  }
};

// The product's CATIA properties as the request writer writes them.
std::string PartnumberProperties(const KDNIPsnNode_var& spNode) {
  CATUnicodeString usProperties;
  EXPECT_EQ(KDNXmlUtil::CatiaPropertiesToXml(CATIProduct_var(spNode), &usProperties, CATUnicodeString()), S_OK);
  return kdn_test::Narrow(usProperties);
}

// A product written as an object element of its own.
std::string PartnumberPlainObject(const KDNIPsnNode_var& spNode, const std::string& iEscapedType) {
  return "<o>" + PartnumberProperties(spNode) + "<a name = \"Class\" >" + iEscapedType + "</a></o>";
}

// A product written by its PDM object (the fake writes "<o key=...>" inner "</o>").
std::string PartnumberLinkedObject(const KDNIPsnNode_var& spNode, const std::string& iKey) {
  return "<o key=\"" + iKey + "\">" + PartnumberProperties(spNode) + "</o>";
}

class CommPartnumbers : public CommTest {
 protected:
  void SetUp() override {
    CommTest::SetUp();
    Peer().SetResponse("FetchPartnumber", Response("fetchPartnumber", "<o><a name=\"id\">P-100</a></o>"));
    Peer().SetResponse("FetchNomenclature", Response("fetchNomenclature", "<o><a name=\"id\">N-100</a></o>"));
  }

  // The text of the last request of the action.
  std::string LastRequest(const char* iAction) const {
    const auto Calls = CallsOf(iAction);
    if (Calls.empty() || Calls.back().requests.empty()) return "<no request>";
    return Calls.back().requests[0].text;
  }
};

// The whole request: the selection by its properties and type, the parent
// and the siblings by their PDM part object, else their file object, else
// their properties and type; each PDM object writes all its attributes and
// the node type, without right relations or state attributes.
TEST_F(CommPartnumbers, TheRequestDescribesProductParentAndSiblings) {
  PartnumberScene Scene;
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(kdn_test::Outcome(Comm()->FetchPartnumberFromServer(Scene.spSelection, &spResponse, Scene.spParent,
                                                                Scene.SiblingList, FALSE)),
            "ok");
  ASSERT_FALSE(!spResponse);
  CATIDOMElement_var spProposal;
  EXPECT_EQ(KDNXmlUtil::GetSingleObjectXmlNode(spResponse, &spProposal), S_OK);

  const std::string Body = PartnumberPlainObject(Scene.spSelection, "Part &amp; &lt;Co&gt;") + "<context>" +
                           PartnumberLinkedObject(Scene.spParent, "PART-ASM") + "</context><siblings>" +
                           PartnumberLinkedObject(KDNIPsnNode_var(Scene.SiblingList[1]), "PART-S1") +
                           PartnumberLinkedObject(KDNIPsnNode_var(Scene.SiblingList[2]), "FILE-S2") +
                           PartnumberPlainObject(KDNIPsnNode_var(Scene.SiblingList[3]), "T3") +
                           PartnumberPlainObject(KDNIPsnNode_var(Scene.SiblingList[4]), "T4") + "</siblings>";
  const std::string Request = LastRequest("FetchPartnumber");
  EXPECT_NE(Request.find(">" + Body + "</function>"), std::string::npos) << Request;
  const CATIDOMElement_var spRoot = kdn_test::ParseRoot(Request.c_str(), false);
  ASSERT_FALSE(!spRoot);
  const CATIDOMElement_var spFunction = kdn_test::Descendant(spRoot, "function");
  EXPECT_EQ(kdn_test::AttributeOf(spFunction, "name"), "fetchPartnumber");
  EXPECT_EQ(kdn_test::AttributeOf(spFunction, "information"), "-");

  for (KDNXmlRequestFakeObjNode* pObject : {Scene.pParentPart, Scene.pSiblingPart, Scene.pSiblingFile}) {
    SCOPED_TRACE(kdn_test::Narrow(pObject->m_usKey));
    const KDNContainerFakeToXmlCall& Call = pObject->m_ToXml;
    EXPECT_EQ(Call.iCalls, 1);
    EXPECT_EQ(kdn_test::Narrow(Call.usStartTagText), "");
    EXPECT_EQ(Call.bFirst, FALSE);   // right relations
    EXPECT_EQ(Call.bSecond, FALSE);  // identifying attributes only
    EXPECT_EQ(Call.bThird, TRUE);    // node type
    EXPECT_FALSE(Call.bAttrNamesGiven);
    EXPECT_FALSE(Call.bUpdCtxGiven);
    EXPECT_EQ(Call.bLast, FALSE);  // state attributes
  }
  EXPECT_EQ(Scene.pParentFile->m_ToXml.iCalls, 0);
  // The type is asked for alone, marking auxiliary files, outside any process.
  EXPECT_EQ(Scene.pSelection->m_iTypeCalls, 1);
  EXPECT_FALSE(Scene.pSelection->m_bTypeAskedForMore);
  EXPECT_EQ(Scene.pSelection->m_bTypeFlag, TRUE);
  EXPECT_EQ(Scene.pSelection->m_iTypeContext, 0);
  // The selection is not looked up; the others are, without their relation.
  EXPECT_EQ(Scene.pSelection->m_iLinkCalls, 0);
  EXPECT_EQ(Scene.pParent->m_iLinkCalls, 1);
  EXPECT_FALSE(Scene.pParent->m_bRelationAsked);
  EXPECT_EQ(Scene.Siblings[0]->m_iLinkCalls, 1);
  EXPECT_FALSE(Scene.Siblings[0]->m_bRelationAsked);
}

// The nomenclature differs only in the function and the action (and so the
// response it reads).
TEST_F(CommPartnumbers, NomenclatureChangesOnlyFunctionAndAction) {
  PartnumberScene Scene;
  CATIDOMDocument_var spPartnumber, spNomenclature;
  ASSERT_EQ(kdn_test::Outcome(Comm()->FetchPartnumberFromServer(Scene.spSelection, &spPartnumber, Scene.spParent,
                                                                Scene.SiblingList, FALSE)),
            "ok");
  ASSERT_EQ(kdn_test::Outcome(Comm()->FetchPartnumberFromServer(Scene.spSelection, &spNomenclature, Scene.spParent,
                                                                Scene.SiblingList, TRUE)),
            "ok");
  EXPECT_EQ(CallsOf("FetchPartnumber").size(), 1u);
  ASSERT_EQ(CallsOf("FetchNomenclature").size(), 1u);
  EXPECT_EQ(CallsOf("FetchNomenclature")[0].requests[0].function, "fetchNomenclature");
  std::string Nomenclature = LastRequest("FetchNomenclature");
  const std::string Function = "name=\"fetchNomenclature\"";
  ASSERT_NE(Nomenclature.find(Function), std::string::npos);
  Nomenclature.replace(Nomenclature.find(Function), Function.size(), "name=\"fetchPartnumber\"");
  EXPECT_EQ(Nomenclature, LastRequest("FetchPartnumber"));
  CATIDOMElement_var spProposal;
  ASSERT_EQ(KDNXmlUtil::GetSingleObjectXmlNode(spNomenclature, &spProposal), S_OK);
  EXPECT_NE(kdn_test::XmlOf(spProposal).find("N-100"), std::string::npos);
}

// A root product has an empty context, no siblings an empty list; a product
// whose type cannot be had is sent with an empty class; a parent that cannot
// be asked for its PDM nodes gives an empty context as well (a sibling of
// that kind is described by its properties, as the first test shows).
TEST_F(CommPartnumbers, RootProductsAndUnknownTypes) {
  PartnumberScene Scene;
  Scene.pSelection->m_Fail.insert("GetPdmNodeType");
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(kdn_test::Outcome(Comm()->FetchPartnumberFromServer(Scene.spSelection, &spResponse, KDNIPsnNode_var(),
                                                                CATListValCATBaseUnknown_var(), FALSE)),
            "ok");
  EXPECT_NE(LastRequest("FetchPartnumber")
                .find(">" + PartnumberPlainObject(Scene.spSelection, "") +
                      "<context></context><siblings></siblings></function>"),
            std::string::npos)
      << LastRequest("FetchPartnumber");

  const KDNIPsnNode_var spUnlinkedParent = Hold<KDNIPsnNode_var>(PartnumberUnlinkedProduct::New("TOP", "Top"));
  ASSERT_EQ(kdn_test::Outcome(Comm()->FetchPartnumberFromServer(Scene.spSelection, &spResponse, spUnlinkedParent,
                                                                CATListValCATBaseUnknown_var(), FALSE)),
            "ok");
  EXPECT_NE(LastRequest("FetchPartnumber").find("<context></context><siblings></siblings>"), std::string::npos)
      << LastRequest("FetchPartnumber");
  EXPECT_EQ(LastRequest("FetchPartnumber").find(PartnumberPlainObject(spUnlinkedParent, "Top")), std::string::npos)
      << LastRequest("FetchPartnumber");
}

// What stops the request before it is sent: missing arguments, a sibling
// that is no product, a link that cannot be asked, properties that cannot be
// read, a PDM object that cannot write itself whole.
TEST_F(CommPartnumbers, AProductThatCannotBeWrittenWholeSendsNothing) {
  struct Row {
    const char* pcName;
    std::function<void(PartnumberScene&)> Change;
    bool bWithHandle;
    const char* pcOutcome;  // start of kdn_test::Outcome
  } Rows[] = {
      {"no selection", [](PartnumberScene& s) { s.spSelection = NULL_var; }, true,
       "NoInterfaceERR_1002 spPsnNodeOnSelection"},
      {"no response handle", [](PartnumberScene&) {}, false,
       "AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL"},
      {"a sibling that is no product",
       [](PartnumberScene& s) { s.SiblingList.Append(Hold<CATBaseUnknown_var>(KDNGVFakeThing::New())); }, true,
       "NoInterfaceERR_1002 spPsnNodeOnSibling"},
      {"the parent's link fails", [](PartnumberScene& s) { s.pParent->m_Fail.insert("CorrespondingPdmNodesExist"); },
       true, "HResultFailedERR_1001"},
      {"a sibling's link fails", [](PartnumberScene& s) { s.Siblings[2]->m_Fail.insert("CorrespondingPdmNodesExist"); },
       true, "HResultFailedERR_1001"},
      {"a sibling's properties cannot be read",
       [](PartnumberScene& s) { s.Siblings[3]->m_Fail.insert("GetOriginatedFrom"); }, true, "HResultFailedERR_1001"},
      {"the parent's part writes half an element",
       [](PartnumberScene& s) {
         PartnumberHalfWrittenObjNode* pHalf = new PartnumberHalfWrittenObjNode();
         pHalf->m_usKey = "PART-ASM";
         s.pParent->m_spPart = Hold<KDNIPdmObjNode_var>(pHalf);
       },
       true, "HResultFailedERR_1001"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    PartnumberScene Scene;
    r.Change(Scene);
    CATIDOMDocument_var spResponse;
    const HRESULT hr = Comm()->FetchPartnumberFromServer(Scene.spSelection, r.bWithHandle ? &spResponse : NULL,
                                                         Scene.spParent, Scene.SiblingList, FALSE);
    EXPECT_EQ(kdn_test::Outcome(hr).rfind(r.pcOutcome, 0), 0u) << kdn_test::Outcome(hr);
    EXPECT_TRUE(!spResponse);
  }
  EXPECT_TRUE(Peer().Journal().empty());
  EXPECT_FALSE(ExMapHas("KdnRequest.xml"));
}

}  // namespace
