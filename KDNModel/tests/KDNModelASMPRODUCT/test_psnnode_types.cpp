// The PDM node type and BOM type of product nodes, the structure walks, the
// part number and the file-object info, over the shared fixture's real
// product structure, the real load registry and real PDM session attributes:
//   ASM: PartA.1, PartA.2 (PART-A), Sub.1 (SUB: PartB.1), Fix.1 (embedded
//   FIX-7: Screw.1), Missing.1 (broken link).

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CATIProduct.h"
#include "CATListValKDNPartInstanceInfo.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "CATIDOMElement.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNTraceUtil.h"
#include "KDNLoadManager.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNSyncWalkAnswers.h"
#include "KDNTestSupport.h"

namespace kdn_psn_types_test {

using kdn_psn_fixture::PsnStructure;

// The instance names of the products joined by ", " ("-" for none).
std::string Names(const CATListValCATBaseUnknown_var& Products) {
  if (Products.Size() == 0) return "-";
  std::string Text;
  for (int i = 1; i <= Products.Size(); i++) {
    CATUnicodeString usName;
    CATIProduct_var spProduct(Products[i]);
    if (!!spProduct) spProduct->GetPrdInstanceName(usName);
    Text += (i > 1 ? ", " : "") + usName.ConvertToStdString();
  }
  return Text;
}

std::string Joined(const CATListValCATUnicodeString& List) {
  if (List.Size() == 0) return "-";
  std::string Text;
  for (int i = 1; i <= List.Size(); i++) Text += (i > 1 ? ", " : "") + List[i].ConvertToStdString();
  return Text;
}

// The load registry's saved form: what would go into the client session.
std::string RegistryText() {
  CATUnicodeString usXml;
  EXPECT_EQ(S_OK, g_KDNLoadManager.WriteToXml(&usXml));
  return usXml.ConvertToStdString();
}

// The auxiliary-file mark of the product's reference: "-" when none is kept.
std::string AuxMark(const CATIProduct_var& spProduct) {
  unsigned char bIsAuxFile = FALSE;
  const HRESULT hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spProduct, &bIsAuxFile, NULL, FALSE);
  if (FAILED(hr)) {
    kdn_test::ForgetError(hr);
    return "-";
  }
  return bIsAuxFile ? "aux" : "not aux";
}

std::string BomName(KDNBomType BomType) {
  switch (BomType) {
    case KDN_BOM_TYPE_BOM: return "BOM";
    case KDN_BOM_TYPE_NONBOM: return "NONBOM";
    case KDN_BOM_TYPE_ALL: return "ALL";
    default: return "INVALID";
  }
}

// The session the server of these tests sends: the document types of the
// CATIA file classes, no archive type.
const KDNSessionAttrs kBaseSession = {{"CatiaFileType", "CAD"},
                                      {"CATProductType", "CAD Assembly"},
                                      {"CATPartType", "CAD Part"},
                                      {"CATDrawingType", "CAD Drawing"}};

class PsnTypesTest : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    kdn_psn_fixture::PsnNodeTest::SetUp();
    m_SchemaXml.Add("<partClasses baseClassName=\"Part\">"
                    "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
                    "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
                    "</partClasses>")
        .Add("<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\"/>")
        .Add("<object name=\"Component\" displayName=\"Component\" icon=\"I_KdnComponent\"/>");
    InstallSchema();
    BuildStructure();
  }

  // The base session with the changes (an empty value leaves a name out).
  void Session(const KDNSessionAttrs& iChanges) {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    StoreSession(KDNMergeSessionAttrs(kBaseSession, iChanges));
  }

  // A PDM part, its class and CATIA part number.
  struct BomPart {
    const char* pcKey;
    const char* pcClass;
    const char* pcPartNumber;
  };
  // A parent and one child on a "Part BOM" relation of the given key and
  // instance name, read into the session's graph (the relation class added
  // to the schema).
  void ReadPartBom(const BomPart& iParent, const BomPart& iChild, const char* pcRelation, const char* pcInstance,
                   KDNIPdmNodeCont_var* pspCont) {
    using kdn_model_pdm_test::AttrXml;
    using kdn_model_pdm_test::KdnInfoXml;
    m_SchemaXml.Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" "
                    "createAllowed=\"true\" expandAllowed=\"true\"/>");
    InstallSchema();
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(pspCont));
    std::string Body;
    for (const BomPart* pPart : {&iParent, &iChild})
      Body += kdn_model_pdm_test::ObjectXml(pPart->pcKey, pPart->pcClass,
                                            KdnInfoXml({{"CatiaPartNumber", pPart->pcPartNumber}}));
    Body += kdn_model_pdm_test::RelationXml(pcRelation, "Part BOM",
                                            AttrXml("itemtype", "Part BOM") + AttrXml("source_id", iParent.pcKey) +
                                                AttrXml("related_id", iChild.pcKey) +
                                                KdnInfoXml({{"CatiaInstanceName", pcInstance}}));
    CATIDOMElement_var spRoot =
        kdn_test::ParseRoot(("<response><function>" + Body + "</function></response>").c_str());
    ASSERT_TRUE(!!spRoot);
    ASSERT_EQ(S_OK, (*pspCont)->UpdatePdmGraph(spRoot, nullptr, nullptr, "function", FALSE, TRUE));
  }
  static KDNIPdmNode_var PdmNode(const KDNIPdmNodeCont_var& spCont, const char* pcKey) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, spCont->GetPdmNodeByKey(pcKey, &spNode, &bFound));
    return spNode;
  }

  CATListValCATBaseUnknown_var DirectChildren(const CATIProduct_var& spProduct, CATBoolean bBehavior,
                                              KDNBomType Wanted = KDN_BOM_TYPE_ALL, CATBoolean bInvalid = FALSE,
                                              CATBoolean bIgnoreAtUpdate = FALSE, HRESULT* pHr = nullptr) {
    CATListValCATBaseUnknown_var Children;
    const HRESULT hr = Psn(spProduct)->GetDirectChildren(&Children, bBehavior, TRUE, Wanted, bInvalid,
                                                         bIgnoreAtUpdate, FALSE, KDN_CONTEXT_PROCESS_DEFAULT);
    if (pHr)
      *pHr = hr;
    else
      EXPECT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
    return Children;
  }

  // The walks below are about the other kinds of node: the broken link is
  // taken out of the assembly (its own tests are BrokenLink*).
  void DropBrokenLink() { ASSERT_EQ(S_OK, m_S.spRoot->RemoveProduct(m_S.spMissing1)); }

  // Whether the product structure gives the broken link its node type; the
  // tests of what follows from it need that.
  bool BrokenLinkTyped() {
    CATUnicodeString usType;
    const HRESULT hr = Psn(m_S.spMissing1)->GetPsnNodeType(&usType, NULL, NULL, NULL);
    kdn_test::ForgetError(hr);
    return SUCCEEDED(hr) && usType == "BrokenLink";
  }

 public:
  // What the rows of a table may use.
  PsnStructure& St() { return m_S; }
  void Sess(const KDNSessionAttrs& iChanges) { Session(iChanges); }
};

// Whether two handles stand for the same product object.
bool Same(const CATIProduct_var& a, const CATIProduct_var& b) {
  return !!a && !!b && a->GetImpl() == b->GetImpl();
}

// ==== structure walks ================================================================================

TEST_F(PsnTypesTest, DirectChildrenApplyNodeBehavioursInPlace) {
  DropBrokenLink();
  // SUB is skipped (its child takes its place), the embedded FIX-7 ignored
  // with its sub-tree.
  UseBehaviors("<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"SUB\" behavior=\"SkipNode\"/>"
               "<catiaNodeBehavior catiaNodeType=\"EmbeddedComponent\" behavior=\"IgnoreNode\"/>");
  EXPECT_EQ("PartA.1, PartA.2, PartB.1", Names(DirectChildren(m_S.spRoot, TRUE)));
  EXPECT_EQ("PartA.1, PartA.2, Sub.1, Fix.1", Names(DirectChildren(m_S.spRoot, FALSE)));
  // Without definitions CATIA's own children are the answer either way.
}

// With deactivated nodes allowed the children are the products of the
// attribute "_Component", in its order.
TEST_F(PsnTypesTest, DirectChildrenFromTheComponentAttribute) {
  DropBrokenLink();
  UseBehaviors("", "allowDeactivatedNodes=\"true\"");
  EXPECT_EQ("PartA.1, PartA.2, Sub.1, Fix.1", Names(DirectChildren(m_S.spRoot, FALSE)));
  EXPECT_EQ("PartB.1", Names(DirectChildren(m_S.spSub1, FALSE)));
}

TEST_F(PsnTypesTest, DirectChildrenFilters) {
  DropBrokenLink();
  struct Row {
    const char* Name;
    std::function<void(PsnTypesTest&)> Setup;
    KDNBomType Wanted;
    CATBoolean bInvalid, bIgnoreAtUpdate;
    const char* Expected;
  };
  const std::vector<Row> Rows = {
      {"all", [](PsnTypesTest&) {}, KDN_BOM_TYPE_ALL, FALSE, FALSE, "PartA.1, PartA.2, Sub.1, Fix.1"},
      {"invalid node types dropped", [](PsnTypesTest&) {}, KDN_BOM_TYPE_ALL, TRUE, FALSE,
       "PartA.1, PartA.2, Sub.1"},
      // Outside BOM mode every node is non-BOM.
      {"BOM wanted, non-BOM session", [](PsnTypesTest&) {}, KDN_BOM_TYPE_BOM, TRUE, FALSE, "-"},
      {"non-BOM wanted, non-BOM session", [](PsnTypesTest&) {}, KDN_BOM_TYPE_NONBOM, TRUE, FALSE,
       "PartA.1, PartA.2, Sub.1"},
      // In BOM mode SUB is marked auxiliary (non-BOM), the parts are BOM.
      {"BOM wanted, SUB auxiliary",
       [](PsnTypesTest& t) {
         t.Sess({{"UseBomPartStructure", "true"}});
         ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(t.St().spSubRef, TRUE, "", FALSE));
       },
       KDN_BOM_TYPE_BOM, TRUE, FALSE, "PartA.1, PartA.2"},
      {"non-BOM wanted, SUB auxiliary",
       [](PsnTypesTest& t) {
         t.Sess({{"UseBomPartStructure", "true"}});
         ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(t.St().spSubRef, TRUE, "", FALSE));
       },
       KDN_BOM_TYPE_NONBOM, TRUE, FALSE, "Sub.1"},
      {"ignored instance",
       [](PsnTypesTest& t) { ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst(t.St().spPartA2, TRUE)); },
       KDN_BOM_TYPE_ALL, TRUE, TRUE, "PartA.1, Sub.1"},
      {"ignored instance, flag not honoured",
       [](PsnTypesTest& t) { ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst(t.St().spPartA2, TRUE)); },
       KDN_BOM_TYPE_ALL, TRUE, FALSE, "PartA.1, PartA.2, Sub.1"},
      {"ignored reference",
       [](PsnTypesTest& t) { ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateRef(t.St().spRoot, TRUE, FALSE, FALSE)); },
       KDN_BOM_TYPE_ALL, FALSE, TRUE, "-"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Name);
    Session({});
    g_KDNLoadManager.CleanAllHashtables();
    r.Setup(*this);
    EXPECT_EQ(r.Expected, Names(DirectChildren(m_S.spRoot, TRUE, r.Wanted, r.bInvalid, r.bIgnoreAtUpdate)));
  }
}

// A part has no children whatever the flags ask; only a failing archive-root
// question fails the call, and not for a part that is ignored at update.
TEST_F(PsnTypesTest, PartWithoutChildrenAnswersNoneAndFailsOnlyOnItsArchiveQuestion) {
  struct Row {
    const char* Name;
    bool bFailingArchiveQuestion, bIgnored;
    CATBoolean bHonourIgnore;
    const char* Expected;
  };
  const std::vector<Row> Rows = {
      {"plain part", false, false, FALSE, "ok: -"},
      {"plain part, ignore flag honoured", false, false, TRUE, "ok: -"},
      {"ignored part", false, true, TRUE, "ok: -"},
      {"failing archive question", true, false, FALSE, "fails"},
      {"failing archive question, ignore flag honoured", true, false, TRUE, "fails"},
      {"failing archive question, ignored part", true, true, TRUE, "ok: -"},
      {"failing archive question, ignored part, flag not honoured", true, true, FALSE, "fails"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Name);
    g_KDNLoadManager.CleanAllHashtables();
    if (r.bFailingArchiveQuestion) {
      // An archive root whose archive file name was never recorded.
      Session({{"UseBomPartStructure", "true"}, {"UseArchives", "true"}});
      ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(m_S.spPartARef, "IsRvqArchiveRoot", "true", 0, 1));
    } else {
      Session({});
    }
    if (r.bIgnored) ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateRef(m_S.spPartARef, TRUE, FALSE, FALSE));
    for (const CATIProduct_var& spPart : {m_S.spPartA1, m_S.spPartARef}) {
      HRESULT hr = S_OK;
      const CATListValCATBaseUnknown_var Children =
          DirectChildren(spPart, TRUE, KDN_BOM_TYPE_ALL, FALSE, r.bHonourIgnore, &hr);
      kdn_test::ForgetError(hr);
      EXPECT_EQ(r.Expected, SUCCEEDED(hr) ? "ok: " + Names(Children) : std::string("fails"));
    }
  }
}

// A part is told by its reference's count of children: once its reference
// gains a child, the part's instances and the reference answer it at once,
// and none again once it is taken out.
TEST_F(PsnTypesTest, PartThatGainsAChildAnswersItAtOnce) {
  Session({});
  for (const CATIProduct_var& spPart : {m_S.spPartA1, m_S.spPartA2, m_S.spPartARef})
    EXPECT_EQ("-", Names(DirectChildren(spPart, TRUE)));
  const CATIProduct_var spAdded = m_S.spPartARef->AddProduct(m_S.spPartBRef);
  ASSERT_TRUE(!!spAdded);
  for (const CATIProduct_var& spPart : {m_S.spPartA1, m_S.spPartA2, m_S.spPartARef})
    EXPECT_EQ("PART-B.1", Names(DirectChildren(spPart, TRUE)));
  ASSERT_EQ(S_OK, m_S.spPartARef->RemoveProduct(spAdded));
  for (const CATIProduct_var& spPart : {m_S.spPartA1, m_S.spPartA2, m_S.spPartARef})
    EXPECT_EQ("-", Names(DirectChildren(spPart, TRUE)));
}

TEST_F(PsnTypesTest, InvalidWantedBomTypeFailsBeforeTheListIsTouched) {
  CATListValCATBaseUnknown_var Children;
  Children.Append(CATBaseUnknown_var(m_S.spRoot));
  const HRESULT hr = Psn(m_S.spRoot)->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_INVALID, FALSE, FALSE,
                                                         FALSE, KDN_CONTEXT_PROCESS_DEFAULT);
  EXPECT_EQ(kdn_test::kAssertionFailed + "WantedBomType != KDN_BOM_TYPE_INVALID", kdn_test::Outcome(hr));
  EXPECT_EQ(1, Children.Size());
}

TEST_F(PsnTypesTest, AllChildrenBottomUpAndStructureInPreOrder) {
  DropBrokenLink();
  Session({});
  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, Psn(m_S.spRoot)->GetAllChildren(&All, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE));
  // Each branch below its node; a CATPart is listed, not descended into.
  EXPECT_EQ("PartB.1, Screw.1, PartA.1, PartA.2, Sub.1, Fix.1", Names(All));
  ASSERT_EQ(S_OK, Psn(m_S.spRoot)->GetAllChildren(&All, TRUE, TRUE, KDN_BOM_TYPE_ALL, TRUE, FALSE, FALSE));
  EXPECT_EQ("PartB.1, PartA.1, PartA.2, Sub.1", Names(All));

  CATListValCATBaseUnknown_var Ordered;
  CATRawCollint Depths;
  ASSERT_EQ(S_OK, Psn(m_S.spRoot)->GetStructure(0, &Ordered, &Depths, KDN_BOM_TYPE_ALL));
  EXPECT_EQ("PartA.1, PartA.2, Sub.1, PartB.1, Fix.1, Screw.1", Names(Ordered));
  std::string DepthText;
  for (int i = 1; i <= Depths.Size(); i++) DepthText += std::to_string(Depths[i]);
  EXPECT_EQ("111212", DepthText);
}

TEST_F(PsnTypesTest, ReferenceChildrenListEachFileOnce) {
  Session({});
  CATListValCATBaseUnknown_var Direct;
  CATListValCATUnicodeString FileNames;
  ASSERT_EQ(S_OK, Psn(m_S.spRoot)->GetDirectReferenceChildNodes(&Direct, KDN_BOM_TYPE_ALL, &FileNames, FALSE,
                                                                 KDN_CONTEXT_PROCESS_DEFAULT, TRUE));
  // The first instance of PART-A stands for both; the broken link has no
  // reference and is left out.
  EXPECT_EQ("PartA.1, Sub.1, Fix.1", Names(Direct));
  EXPECT_EQ(Direct.Size(), FileNames.Size());

  CATListValCATBaseUnknown_var All;
  CATListValCATUnicodeString AllFileNames;
  ASSERT_EQ(S_OK, Psn(m_S.spRoot)->GetAllReferenceChildNodes(&All, KDN_BOM_TYPE_ALL, &AllFileNames,
                                                              KDN_CONTEXT_PROCESS_DEFAULT, TRUE));
  EXPECT_EQ(Joined(AllFileNames).find("PART-A.CATPart"), Joined(AllFileNames).rfind("PART-A.CATPart"));
  EXPECT_EQ("PartA.1, Sub.1, PartB.1, Fix.1, Screw.1", Names(All));
  // The hand-out is the node data itself.
  for (int i = 1; i <= All.Size(); i++) EXPECT_TRUE(!!KDNIPsnNode_var(All[i]));
}

TEST_F(PsnTypesTest, DirectChildrenByInstanceName) {
  DropBrokenLink();
  Session({});
  CATHashTabKDNHashTableCatBaseUnknownValue Ht(KDNHashTableCatBaseUnknownValue::Hash,
                                               KDNHashTableCatBaseUnknownValue::Compare, 20);
  ASSERT_EQ(S_OK, Psn(m_S.spRoot)->GetDirectChildren(&Ht, TRUE, TRUE, KDN_BOM_TYPE_ALL, TRUE, FALSE, FALSE));
  EXPECT_EQ(3, Ht.Size());
  CATBaseUnknown_var spFound;
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(Ht, "Sub.1", &spFound));
  EXPECT_TRUE(Same(CATIProduct_var(spFound), m_S.spSub1));
  EXPECT_EQ(S_OK, KDNHashTableUtil::RemoveAll(&Ht, TRUE));
}

// Two children with one instance name: the table form keeps the first; the
// full walk lists both and reports the name once, as an error when the
// parent has no PDM file that forbids editing.
TEST_F(PsnTypesTest, InstanceNamesThatOccurTwice) {
  DropBrokenLink();
  m_SchemaXml.Add("<object name=\"CAD Assembly\" displayName=\"CAD Assembly\" icon=\"I_KdnDocument\"/>");
  InstallSchema();
  Session({});
  KDNGlobVarsUtil::SetUseBatchMode();
  ASSERT_EQ(S_OK, m_S.spPartA2->SetPrdInstanceName("PartA.1"));
  CATHashTabKDNHashTableCatBaseUnknownValue Ht(KDNHashTableCatBaseUnknownValue::Hash,
                                               KDNHashTableCatBaseUnknownValue::Compare, 20);
  ASSERT_EQ(S_OK, Psn(m_S.spRoot)->GetDirectChildren(&Ht, FALSE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE));
  CATBaseUnknown_var spFound;
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(Ht, "PartA.1", &spFound));
  EXPECT_TRUE(Same(CATIProduct_var(spFound), m_S.spPartA1));
  EXPECT_EQ(S_OK, KDNHashTableUtil::RemoveAll(&Ht, TRUE));

  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, Psn(m_S.spRoot)->GetAllChildren(&All, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, TRUE, FALSE));
  EXPECT_EQ("PartB.1, Screw.1, PartA.1, PartA.1, Sub.1, Fix.1", Names(All));
  CATListValCATUnicodeString Errors, Warnings, Infos;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  EXPECT_EQ(1, Errors.Size()) << Joined(Errors);
  EXPECT_EQ(0, Warnings.Size() + Infos.Size());

  // The parent's PDM file decides: one that may not be edited anyway makes
  // the duplicate only information; one that does not say whether it may be
  // edited makes it an error.
  struct ParentFileRow {
    const char* pcCase;
    const char* pcEditAllowedEntry;
    int iErrors, iInfos;
  };
  const ParentFileRow ParentFileRows[] = {
      {"may not be edited", "<v name=\"KdnIsEditAllowed\">false</v>", 0, 1},
      {"edit permission missing", "", 1, 0},
  };
  for (const ParentFileRow& Row : ParentFileRows) {
    SCOPED_TRACE(Row.pcCase);
    ReadIntoGlobalContainer("<o><a name=\"id\">F-ASM</a><a name=\"itemtype\">CAD Assembly</a>"
                            "<a name=\"KdnInfo\" type=\"GenericNameValueList\">"
                            "<v name=\"" + kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "\">ASM</v>"
                            "<v name=\"" + kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr()) +
                            "\">ASM.CATProduct</v><v name=\"KdnVersion\">1</v>"
                            "<v name=\"KdnPdmFileObjInfo\">ASM/CAD Assembly</v>" +
                            std::string(Row.pcEditAllowedEntry) + "</a></o>");
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(GlobalPdmNode("F-ASM"), nullptr, "ASM", KDNIPdmNode_var(),
                                                        nullptr));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
    ASSERT_EQ(S_OK, Psn(m_S.spRoot)->GetAllChildren(&All, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, TRUE, FALSE));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    EXPECT_EQ(Row.iErrors, Errors.Size()) << Joined(Errors);
    EXPECT_EQ(Row.iInfos, Infos.Size()) << Joined(Infos);
    EXPECT_EQ(0, Warnings.Size());
  }
  KDNGlobVarsUtil::UnSetUseBatchMode();
}

TEST_F(PsnTypesTest, ArchiveRootsEndTheWalk) {
  DropBrokenLink();
  Session({{"UseArchives", "true"}, {"RVQArchiveType", "CAD Archive"}});
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(m_S.spSubRef, TRUE, "sub.zip"));
  EXPECT_EQ("-", Names(DirectChildren(m_S.spSub1, TRUE)));
  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, Psn(m_S.spRoot)->GetAllChildren(&All, TRUE, TRUE, KDN_BOM_TYPE_ALL, TRUE, FALSE, FALSE));
  EXPECT_EQ("PartA.1, PartA.2, Sub.1", Names(All));
}

// ==== PDM node type and BOM type =====================================================================

// One row per session rule: the type, document flag and BOM type of an
// unlinked node, and what the question left in the load registry.
TEST_F(PsnTypesTest, NodeTypeAndBomTypeMatrix) {
  enum Node { kPartA1, kSub1, kPartB1, kFix1 };
  struct Row {
    const char* Name;
    KDNSessionAttrs Session;
    std::function<void(PsnTypesTest&)> Setup;
    Node Of;
    KDNContextProcess Context;
    CATBoolean bMark;
    const char* Type;
    CATBoolean bIsDoc;
    const char* PartType;
    const char* Bom;
    const char* Aux;  // the mark after the question
  };
  const auto None = [](PsnTypesTest&) {};
  const KDNSessionAttrs Bom = {{"UseBomPartStructure", "true"}};
  const KDNSessionAttrs Bom3D = {{"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"}};
  const KDNSessionAttrs Bom3DDefault = {
      {"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"}, {"NonBom3DCadDocIsDefault", "true"}};
  const std::vector<Row> Rows = {
      {"non-BOM session, part", {}, None, kPartA1, KDN_CONTEXT_PROCESS_DEFAULT, TRUE, "CAD Part", TRUE, "Component",
       "NONBOM", "-"},
      {"non-BOM session, product", {}, None, kSub1, KDN_CONTEXT_PROCESS_DEFAULT, TRUE, "CAD Assembly", TRUE,
       "Assembly", "NONBOM", "-"},
      {"BOM, part: leaf class", Bom, None, kPartA1, KDN_CONTEXT_PROCESS_DEFAULT, TRUE, "Component", FALSE,
       "Component", "BOM", "-"},
      {"BOM, product: class with sub-parts", Bom, None, kSub1, KDN_CONTEXT_PROCESS_DEFAULT, TRUE, "Assembly", FALSE,
       "Assembly", "BOM", "-"},
      {"BOM, type kept in the registry", Bom,
       [](PsnTypesTest& t) { ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(t.St().spPartA1, "CAD Part", FALSE)); },
       kPartA1, KDN_CONTEXT_PROCESS_DEFAULT, TRUE, "CAD Part", TRUE, "Component", "NONBOM", "-"},
      {"BOM, non-BOM 3D allowed, father BOM", Bom3D, None, kPartA1, KDN_CONTEXT_PROCESS_DEFAULT, TRUE, "Component",
       FALSE, "Component", "BOM", "-"},
      {"BOM, non-BOM 3D default: marked", Bom3DDefault, None, kPartA1, KDN_CONTEXT_PROCESS_DEFAULT, TRUE, "CAD Part",
       TRUE, "Component", "NONBOM", "aux"},
      {"BOM, non-BOM 3D default, no marking asked", Bom3DDefault, None, kPartA1, KDN_CONTEXT_PROCESS_DEFAULT, FALSE,
       "CAD Part", TRUE, "Component", "NONBOM", "-"},
      {"BOM, non-BOM 3D default, load process: father rule", Bom3DDefault, None, kPartA1, KDN_CONTEXT_PROCESS_LOAD,
       TRUE, "Component", FALSE, "Component", "BOM", "-"},
      {"BOM, non-BOM 3D allowed, father non-BOM: switched and marked", Bom3D,
       [](PsnTypesTest& t) { ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(t.St().spSubRef, TRUE, "", FALSE)); },
       kPartB1, KDN_CONTEXT_PROCESS_DEFAULT, TRUE, "CAD Part", TRUE, "Component", "NONBOM", "aux"},
      // The archive type is asked only where archives are used.
      {"no archive type, archives off", KDNSessionAttrs{{"UseArchives", "false"}}, None, kPartA1,
       KDN_CONTEXT_PROCESS_DEFAULT, TRUE, "CAD Part", TRUE, "Component", "NONBOM", "-"},
      {"below an archive root", {{"UseArchives", "true"}, {"RVQArchiveType", "CAD Archive"}},
       [](PsnTypesTest& t) {
         ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(t.St().spSubRef, TRUE, "sub.zip"));
       },
       kPartB1, KDN_CONTEXT_PROCESS_DEFAULT, TRUE, "CAD Archive", TRUE, "Component", "NONBOM", "-"},
      // A document type kept for a component defined inside its father: no
      // part class fits such a node, which its part type tells as "-".
      {"embedded component, type kept in the registry", {},
       [](PsnTypesTest& t) { ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(t.St().spFix1, "CAD Part", FALSE)); },
       kFix1, KDN_CONTEXT_PROCESS_DEFAULT, TRUE, "CAD Part", TRUE, "-", "NONBOM", "-"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Name);
    g_KDNLoadManager.CleanAllHashtables();
    Session(r.Session);
    r.Setup(*this);
    const CATIProduct_var spNode = r.Of == kPartA1   ? m_S.spPartA1
                                   : r.Of == kSub1   ? m_S.spSub1
                                   : r.Of == kPartB1 ? m_S.spPartB1
                                                     : m_S.spFix1;
    CATUnicodeString usType, usPartType;
    CATBoolean bIsDoc = 2;
    HRESULT hr = Psn(spNode)->GetPdmNodeType(&usType, NULL, &bIsDoc, &usPartType, r.bMark, r.Context);
    ASSERT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
    EXPECT_EQ(r.Type, usType.ConvertToStdString());
    EXPECT_EQ(r.bIsDoc, bIsDoc);
    EXPECT_EQ(r.PartType, usPartType.ConvertToStdString());
    EXPECT_EQ(r.Aux, AuxMark(spNode));
    if (std::string(r.Aux) == "-") {
      KDNBomType BomType = KDN_BOM_TYPE_INVALID;
      hr = Psn(spNode)->GetPdmBomInfo(&BomType, r.bMark, r.Context);
      ASSERT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
      EXPECT_EQ(r.Bom, BomName(BomType));
    } else {
      KDNBomType BomType = KDN_BOM_TYPE_INVALID;
      ASSERT_EQ(S_OK, Psn(spNode)->GetPdmBomInfo(&BomType, FALSE, r.Context));
      EXPECT_EQ(r.Bom, BomName(BomType));
    }
  }
}

// Nodes known to PDM take the class of their PDM part; an unlinked product
// below a PDM part that cannot have sub-parts is a document of the archive
// type.
TEST_F(PsnTypesTest, LinkedNodesTakeTheirPdmClass) {
  Session({{"UseBomPartStructure", "true"}, {"RVQArchiveType", "CAD Archive"}});
  KDNIPdmNodeCont_var spCont;
  ASSERT_NO_FATAL_FAILURE(
      ReadPartBom({"P-ASM", "Component", "ASM"}, {"P-A", "Assembly", "PART-A"}, "R-A1", "PartA.1", &spCont));
  auto Node = [&](const char* iKey) { return PdmNode(spCont, iKey); };
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(Node("P-ASM")));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(Node("P-A")));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Node("R-A1")), "ASM", "PartA.1",
                                                            "PartA.1"));
  struct Row {
    CATIProduct_var PsnStructure::*Node;
    const char* Type;
    CATBoolean bIsDoc;
    const char* Bom;
  };
  const std::vector<Row> Rows = {
      {&PsnStructure::spRoot, "Component", FALSE, "BOM"},
      {&PsnStructure::spPartA1, "Assembly", FALSE, "BOM"},
      {&PsnStructure::spSub1, "CAD Archive", TRUE, "NONBOM"},
  };
  for (const Row& r : Rows) {
    const CATIProduct_var spNode = m_S.*(r.Node);
    SCOPED_TRACE(KDNTraceUtil::GetNodeString(spNode).ConvertToStdString());
    CATUnicodeString usType;
    CATBoolean bIsDoc = 2;
    HRESULT hr = Psn(spNode)->GetPdmNodeType(&usType, NULL, &bIsDoc, NULL, TRUE, KDN_CONTEXT_PROCESS_DEFAULT);
    ASSERT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
    EXPECT_EQ(r.Type, usType.ConvertToStdString());
    EXPECT_EQ(r.bIsDoc, bIsDoc);
    KDNBomType BomType = KDN_BOM_TYPE_INVALID;
    hr = Psn(spNode)->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT);
    ASSERT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
    EXPECT_EQ(r.Bom, BomName(BomType));
  }
  // A product-structure node whose reference is marked auxiliary is non-BOM.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_S.spRoot, TRUE, "", FALSE));
  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  ASSERT_EQ(S_OK, Psn(m_S.spRoot)->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT));
  EXPECT_EQ("NONBOM", BomName(BomType));
}

// Inside the grouping walk the type asked the walk's way is kept for the
// product, and worked out anew after each change of the registry; a type
// whose work-out marks the product as an auxiliary file marks it each time.
TEST_F(PsnTypesTest, TypeKeptInTheWalkFollowsTheRegistry) {
  struct Row {
    const char* Name;
    KDNSessionAttrs Session;
    const char* Before;
    const char* After;  // after the registry keeps "CAD Part" for the part
  };
  const std::vector<Row> Rows = {
      {"non-BOM", {}, "CAD Part", "CAD Part"},
      {"BOM", {{"UseBomPartStructure", "true"}}, "Component", "CAD Part"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Name);
    g_KDNLoadManager.CleanAllHashtables();
    Session(r.Session);
    const KDNLoadManager::LookUpRun Run;
    const KDNSyncWalkAnswers::Walk Walk;
    auto Type = [&](CATBoolean* pbIsDoc) {
      CATUnicodeString usType;
      const HRESULT hr =
          Psn(m_S.spPartA1)->GetPdmNodeType(&usType, NULL, pbIsDoc, NULL, TRUE, KDN_CONTEXT_PROCESS_DEFAULT);
      EXPECT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
      return usType.ConvertToStdString();
    };
    for (int i = 0; i < 2; i++) {
      CATBoolean bIsDoc = 2;
      EXPECT_EQ(r.Before, Type(&bIsDoc));
      EXPECT_EQ(std::string(r.Before) == "CAD Part" ? TRUE : FALSE, bIsDoc);
    }
    // Asked with the part type, the answer is worked out as always.
    CATUnicodeString usType, usPartType;
    ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->GetPdmNodeType(&usType, NULL, NULL, &usPartType, TRUE,
                                                      KDN_CONTEXT_PROCESS_DEFAULT));
    EXPECT_EQ("Component", usPartType.ConvertToStdString());
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spPartA1, "CAD Part", FALSE));
    CATBoolean bIsDoc = 2;
    EXPECT_EQ(r.After, Type(&bIsDoc));
    EXPECT_EQ(TRUE, bIsDoc);
  }

  g_KDNLoadManager.CleanAllHashtables();
  Session({{"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"}, {"NonBom3DCadDocIsDefault", "true"}});
  const KDNLoadManager::LookUpRun Run;
  const KDNSyncWalkAnswers::Walk Walk;
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    ASSERT_EQ(S_OK, g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(m_S.spPartA1));
    EXPECT_EQ("-", AuxMark(m_S.spPartA1));
    CATUnicodeString usType;
    ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->GetPdmNodeType(&usType, NULL, NULL, NULL, TRUE, KDN_CONTEXT_PROCESS_DEFAULT));
    EXPECT_EQ("CAD Part", usType.ConvertToStdString());
    EXPECT_EQ("aux", AuxMark(m_S.spPartA1));
  }
}

// A shape file (a cgr) outside BOM mode is a document of the first type the
// session gives for shape files; a session that gives none leaves its type
// empty, which is no failure.
TEST_F(PsnTypesTest, AShapeFileTakesTheSessionsShapeTypeOrNone) {
  const std::filesystem::path Path = Folder() / "SHAPE.cgr";
  std::ofstream(Path, std::ios::binary) << "CATStandInDocument\t1\tcgr\nproduct\t1\tSHAPE\nend\n";
  CATDocument* pShape = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open(Path.string().c_str(), pShape));
  const CATIProduct_var spShape = kdn_psn_fixture::PsnRootOf(pShape);
  ASSERT_TRUE(!!spShape);
  CATUnicodeString usPsnType;
  ASSERT_EQ(S_OK, Psn(spShape)->GetPsnNodeType(&usPsnType, NULL, NULL, NULL));
  ASSERT_EQ("cgr", usPsnType.ConvertToStdString());
  for (const char* pcShapeType : {"", "CAD Shape"}) {
    SCOPED_TRACE(pcShapeType);
    g_KDNLoadManager.CleanAllHashtables();
    Session({{"CATCgrType", pcShapeType}});
    CATUnicodeString usType = "kept";
    CATBoolean bIsDoc = 2;
    const HRESULT hr = Psn(spShape)->GetPdmNodeType(&usType, NULL, &bIsDoc, NULL, TRUE, KDN_CONTEXT_PROCESS_DEFAULT);
    ASSERT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
    EXPECT_EQ(pcShapeType, usType.ConvertToStdString());
    EXPECT_EQ(TRUE, bIsDoc);
  }
}

TEST_F(PsnTypesTest, ArchivesInUseWithoutArchiveTypeFailTheTypeQuestion) {
  Session({{"UseArchives", "true"}});
  CATUnicodeString usType;
  const HRESULT hr = Psn(m_S.spPartA1)->GetPdmNodeType(&usType, NULL, NULL, NULL, TRUE, KDN_CONTEXT_PROCESS_DEFAULT);
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
}

TEST_F(PsnTypesTest, BrokenLinkInBomModeIsAPlainFailure) {
  if (!BrokenLinkTyped()) GTEST_SKIP() << "the broken link is not typed \"BrokenLink\" by the product structure";
  Session({{"UseBomPartStructure", "true"}});
  CATUnicodeString usType = "kept";
  HRESULT hr = Psn(m_S.spMissing1)->GetPdmNodeType(&usType, NULL, NULL, NULL, TRUE, KDN_CONTEXT_PROCESS_DEFAULT);
  EXPECT_EQ("fail", kdn_test::Outcome(hr));
  EXPECT_EQ("kept", usType.ConvertToStdString());
  // Its BOM type then comes from its father, the BOM root.
  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  hr = Psn(m_S.spMissing1)->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT);
  ASSERT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
  EXPECT_EQ("BOM", BomName(BomType));
}

TEST_F(PsnTypesTest, OfferedTypesAsCommandHeaderIds) {
  struct Row {
    const char* Name;
    KDNSessionAttrs Session;
    bool bDisallow;
    CATIProduct_var PsnStructure::*Node;
    CATBoolean bMark;
    const char* Expected;
    std::function<void(PsnTypesTest&)> Setup = nullptr;  // after the session is set
  };
  const std::string P = "KDNPdmNodeType_Aras_Std_";
  const KDNSessionAttrs Bom = {{"UseBomPartStructure", "true"}};
  const KDNSessionAttrs Bom3D = {{"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"}};
  const std::vector<Row> Rows = {
      {"BOM part", Bom, false, &PsnStructure::spPartA1, TRUE, "Component_Active"},
      {"BOM part, no marking", Bom, false, &PsnStructure::spPartA1, FALSE, "Component_NotActive"},
      {"BOM part, document types allowed", Bom3D, false, &PsnStructure::spPartA1, TRUE,
       "Component_Active, CATPart_NotActive"},
      {"father's class forbids both", Bom3D, true, &PsnStructure::spPartA1, TRUE, "-"},
      {"non-BOM part", {}, false, &PsnStructure::spPartA1, TRUE, "CATPart_Active"},
      {"non-BOM product with archives", {{"UseArchives", "true"}, {"RVQArchiveType", "CAD Archive"}}, false,
       &PsnStructure::spSub1, TRUE, "CATProduct_Active, RVQArchive_NotActive"},
      {"broken link: neither product nor leaf file", {}, false, &PsnStructure::spMissing1, TRUE, "-"},
      {"inside a structure archive: the archive's type only", {{"UseArchives", "true"}, {"RVQArchiveType", "CAD Archive"}},
       false, &PsnStructure::spPartB1, TRUE, "-",
       [](PsnTypesTest& t) {
         ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(t.St().spSubRef, TRUE, "sub.zip"));
       }},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Name);
    if (r.bDisallow) {
      m_SchemaXml.Replace("<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\"/>",
                          "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\"><settings>"
                          "<setting name=\"DisallowChildNodeTypesForCreate\" value=\"Component|CATPart\"/>"
                          "</settings></object>");
      InstallSchema();
    }
    g_KDNLoadManager.CleanAllHashtables();
    Session(r.Session);
    if (r.Setup) r.Setup(*this);
    const std::string Before = RegistryText();
    CATListValCATUnicodeString Ids;
    const HRESULT hr = Psn(m_S.*(r.Node))->GetPdmNodeTypeCommandHeaderIds(&Ids, r.bMark);
    if (r.Node == &PsnStructure::spMissing1) {
      // The broken link's file cannot be named: an error, nothing offered.
      kdn_test::ForgetError(hr);
      EXPECT_EQ(0, Ids.Size());
      continue;
    }
    ASSERT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
    std::string Text = Joined(Ids);
    for (size_t pos; (pos = Text.find(P)) != std::string::npos;) Text.erase(pos, P.size());
    EXPECT_EQ(r.Expected, Text);
    // A menu writes nothing into the load registry.
    EXPECT_EQ(Before, RegistryText());
  }
}

// Outside BOM mode, with a schema that lets the user pick a part class, part
// classes are offered only where the father allows them: at the root, or
// below a father that was given a part class for its non-BOM document. A
// part class given to the node itself is its current choice.
TEST_F(PsnTypesTest, OutsideBomModePartClassesAreOfferedWhereTheFatherAllowsThem) {
  m_SchemaXml.Replace("<partClasses baseClassName=\"Part\">",
                      "<partClasses baseClassName=\"Part\" selectPartClassName=\"true\">");
  m_SchemaXml.Add("<object name=\"CAD Assembly\" displayName=\"CAD Assembly\" icon=\"I_KdnDocument\"/>");
  InstallSchema();
  struct Row {
    const char* Name;
    CATIProduct_var PsnStructure::*Node;
    const char* pcFatherPartClass;  // "" for none
    const char* pcOwnPartClass;     // "" for none
    const char* Expected;
    bool bSubInPdm = false;  // SUB's file linked to its PDM document
  };
  const std::vector<Row> Rows = {
      {"the root product", &PsnStructure::spRoot, "", "", "Assembly_NotActive, CATProduct_Active"},
      {"a product below a plain document", &PsnStructure::spSub1, "", "", "CATProduct_Active"},
      {"a part below a plain document", &PsnStructure::spPartA1, "", "", "CATPart_Active"},
      {"a part below a document given a part class", &PsnStructure::spPartA1, "Assembly", "",
       "Component_NotActive, CATPart_Active"},
      {"a part given a part class itself", &PsnStructure::spPartA1, "Assembly", "Component",
       "Component_Active, CATPart_NotActive"},
      {"a part below a document known to PDM", &PsnStructure::spPartB1, "", "", "Component_NotActive, CATPart_Active",
       true},
  };
  const std::string P = "KDNPdmNodeType_Aras_Std_";
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Name);
    g_KDNLoadManager.CleanAllHashtables();
    Session({});
    if (*r.pcFatherPartClass)
      ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(m_S.spRoot, "AdditionalPdmPartTypeForNonBom",
                                                         r.pcFatherPartClass, FALSE, TRUE));
    if (*r.pcOwnPartClass)
      ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(m_S.*(r.Node), "AdditionalPdmPartTypeForNonBom",
                                                         r.pcOwnPartClass, FALSE, TRUE));
    if (r.bSubInPdm) {
      ReadIntoGlobalContainer("<o><a name=\"id\">F-SUB</a><a name=\"itemtype\">CAD Assembly</a>"
                              "<a name=\"KdnInfo\" type=\"GenericNameValueList\">"
                              "<v name=\"" + kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "\">SUB</v>"
                              "<v name=\"" + kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr()) +
                              "\">SUB.CATProduct</v><v name=\"KdnVersion\">1</v>"
                              "<v name=\"KdnPdmFileObjInfo\">SUB/CAD Assembly</v></a></o>");
      ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(GlobalPdmNode("F-SUB"), nullptr, "SUB",
                                                          KDNIPdmNode_var(), nullptr));
    }
    CATListValCATUnicodeString Ids;
    const HRESULT hr = Psn(m_S.*(r.Node))->GetPdmNodeTypeCommandHeaderIds(&Ids, TRUE);
    ASSERT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
    std::string Text = Joined(Ids);
    for (size_t pos; (pos = Text.find(P)) != std::string::npos;) Text.erase(pos, P.size());
    EXPECT_EQ(r.Expected, Text);
  }
}

// A product may become a structure archive only while nothing below it is
// in PDM yet: one child with PDM nodes takes the archive off the menu.
TEST_F(PsnTypesTest, ArchiveIsOfferedOnlyWhileNoProductBelowHasPdmNodes) {
  m_SchemaXml.Add("<object name=\"CAD Part\" displayName=\"CAD Part\" icon=\"I_KdnDocument\"/>");
  InstallSchema();
  Session({{"UseArchives", "true"}, {"RVQArchiveType", "CAD Archive"}});
  auto Offered = [&]() {
    CATListValCATUnicodeString Ids;
    const HRESULT hr = Psn(m_S.spSub1)->GetPdmNodeTypeCommandHeaderIds(&Ids, TRUE);
    EXPECT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
    std::string Text = Joined(Ids);
    const std::string P = "KDNPdmNodeType_Aras_Std_";
    for (size_t pos; (pos = Text.find(P)) != std::string::npos;) Text.erase(pos, P.size());
    return Text;
  };
  EXPECT_EQ("CATProduct_Active, RVQArchive_NotActive", Offered());

  ReadIntoGlobalContainer("<o><a name=\"id\">F-PART-B</a><a name=\"itemtype\">CAD Part</a>"
                          "<a name=\"KdnInfo\" type=\"GenericNameValueList\">"
                          "<v name=\"" + kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "\">PART-B</v>"
                          "<v name=\"" + kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr()) +
                          "\">PART-B.CATPart</v><v name=\"KdnVersion\">1</v>"
                          "<v name=\"KdnPdmFileObjInfo\">PART-B/CAD Part</v></a></o>");
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(GlobalPdmNode("F-PART-B"), nullptr, "PART-B",
                                                      KDNIPdmNode_var(), nullptr));
  EXPECT_EQ("CATProduct_Active", Offered());
}

TEST_F(PsnTypesTest, DisallowedChildTypesOfTheFathersClass) {
  m_SchemaXml.Replace("<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\"/>",
                      "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\"><settings>"
                      "<setting name=\"DisallowChildNodeTypesForCreate\" value=\"Component|CAD Part\"/>"
                      "</settings></object>");
  InstallSchema();
  Session({{"UseBomPartStructure", "true"}});
  CATHashTabKDNHashTableStringValue Ht(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 20);
  ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->CheckDisallowedChildNodeTypesForParent(&Ht));
  EXPECT_EQ(2, Ht.Size());
  CATUnicodeString usValue;
  EXPECT_EQ(S_OK, KDNHtUtil::GetValue(Ht, "CAD Part", &usValue));
  EXPECT_EQ("CAD Part", usValue.ConvertToStdString());
  EXPECT_EQ(S_OK, KDNHashTableUtil::RemoveAll(&Ht, TRUE));
  // The root has no father; a father of a class the schema does not define
  // ("CAD Assembly" outside BOM mode) forbids nothing.
  ASSERT_EQ(S_OK, Psn(m_S.spRoot)->CheckDisallowedChildNodeTypesForParent(&Ht));
  EXPECT_EQ(0, Ht.Size());
  Session({});
  ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->CheckDisallowedChildNodeTypesForParent(&Ht));
  EXPECT_EQ(0, Ht.Size());
}

// ==== setting the PDM node type ======================================================================

TEST_F(PsnTypesTest, DocumentTypeNamesAreStoredAsTheirPdmClass) {
  Session({});
  ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->SetPdmNodeType("CATPart", ""));
  CATUnicodeString usStored;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(m_S.spPartA1, &usStored, FALSE));
  EXPECT_EQ("CAD Part", usStored.ConvertToStdString());
  EXPECT_EQ("aux", AuxMark(m_S.spPartA1));
  // Any other string is stored as it is, as a non-BOM type.
  ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->SetPdmNodeType("Something Else", ""));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(m_S.spPartA1, &usStored, FALSE));
  EXPECT_EQ("Something Else", usStored.ConvertToStdString());
  EXPECT_EQ(kdn_test::kAssertionFailed + "usPdmNodeType != \"\"",
            kdn_test::Outcome(Psn(m_S.spPartA1)->SetPdmNodeType("", "")));
}

TEST_F(PsnTypesTest, BomTypeUnderNonBomFatherIsRefusedBeforeAnyWrite) {
  Session({{"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"}});
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_S.spRoot, TRUE, "", FALSE));
  ASSERT_EQ(S_OK, g_KDNLoadManager.Set2DCatProdChildWasBomNode(m_S.spSub1, TRUE));
  const std::string Before = RegistryText();
  const HRESULT hr = Psn(m_S.spSub1)->SetPdmNodeType("Assembly", "");
  EXPECT_EQ("KDNMessageUtil.NoBomUnderNonBom_1198", kdn_test::ErrorKey(hr));
  kdn_test::ForgetError(hr);
  EXPECT_EQ(Before, RegistryText());
  // Without non-BOM 3D documents the same change is accepted.
  Session({{"UseBomPartStructure", "true"}});
  EXPECT_EQ(S_OK, Psn(m_S.spSub1)->SetPdmNodeType("Assembly", ""));
}

TEST_F(PsnTypesTest, SettingATypeRetypesTheNewSubProducts) {
  Session({{"UseBomPartStructure", "true"}});
  // PART-B holds a document type: a BOM parent makes it its BOM default.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spPartB1, "CAD Part", FALSE));
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->SetPdmNodeType("Assembly", ""));
  CATUnicodeString usType;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(m_S.spPartB1, &usType, FALSE));
  EXPECT_EQ("Component", usType.ConvertToStdString());
  EXPECT_EQ("not aux", AuxMark(m_S.spSub1));
  // The same BOM type again still types the new sub-products: only an
  // auxiliary file of the same part type has nothing left to do.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spPartB1, "CAD Part", FALSE));
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->SetPdmNodeType("Assembly", ""));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(m_S.spPartB1, &usType, FALSE));
  EXPECT_EQ("Component", usType.ConvertToStdString());

  // A non-BOM parent without auxiliary part type makes them non-BOM.
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->SetPdmNodeType("CAD Assembly", ""));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(m_S.spPartB1, &usType, FALSE));
  EXPECT_EQ("CAD Part", usType.ConvertToStdString());
  EXPECT_EQ("aux", AuxMark(m_S.spPartB1));

  // As auxiliary file of a part class it leaves them alone.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spPartB1, "Component", FALSE));
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->SetPdmNodeType("CAD Part", "Assembly"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(m_S.spPartB1, &usType, FALSE));
  EXPECT_EQ("Component", usType.ConvertToStdString());

  // The same type and auxiliary part type again changes nothing, not even
  // the mark of a former BOM child of a 2D CATProduct.
  ASSERT_EQ(S_OK, g_KDNLoadManager.Set2DCatProdChildWasBomNode(m_S.spSub1, TRUE));
  const std::string Before = RegistryText();
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->SetPdmNodeType("CAD Part", "Assembly"));
  EXPECT_EQ(Before, RegistryText());
  unsigned char bMarked = FALSE, bWasBom = FALSE;
  ASSERT_EQ(S_OK, g_KDNLoadManager.Get2DCatProdChildWasBomNode(m_S.spSub1, &bMarked, &bWasBom));
  EXPECT_TRUE(bMarked);
  // Another auxiliary part type is a change: the mark goes.
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->SetPdmNodeType("CAD Part", "Component"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.Get2DCatProdChildWasBomNode(m_S.spSub1, &bMarked, &bWasBom));
  EXPECT_FALSE(bMarked);
}

// A sub-product that already stands for PDM nodes is no new sub-product: a
// type set above it leaves its own type alone.
TEST_F(PsnTypesTest, ASubProductWithPdmNodesKeepsItsTypeWhenItsFatherIsTyped) {
  Session({{"UseBomPartStructure", "true"}});
  KDNIPdmNodeCont_var spCont;
  ASSERT_NO_FATAL_FAILURE(
      ReadPartBom({"P-SUB", "Assembly", "SUB"}, {"P-B", "Component", "PART-B"}, "R-B1", "PartB.1", &spCont));
  auto Node = [&](const char* iKey) { return PdmNode(spCont, iKey); };
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spPartB1, "CAD Part", FALSE));
  // Without PDM nodes it is re-typed (the BOM default of a part) ...
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->SetPdmNodeType("Assembly", ""));
  CATUnicodeString usType;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(m_S.spPartB1, &usType, FALSE));
  EXPECT_EQ("Component", usType.ConvertToStdString());

  // ... with them it keeps what it has.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spPartB1, "CAD Part", FALSE));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(Node("P-SUB")));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(Node("P-B")));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Node("R-B1")), "SUB", "PartB.1",
                                                            "PartB.1"));
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->SetPdmNodeType("CAD Assembly", ""));
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->SetPdmNodeType("Assembly", ""));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(m_S.spPartB1, &usType, FALSE));
  EXPECT_EQ("CAD Part", usType.ConvertToStdString());
}

TEST_F(PsnTypesTest, ArchiveTypeMarksTheRootAndAnyOtherTypeClearsIt) {
  Session({{"UseArchives", "true"}, {"RVQArchiveType", "CAD Archive"}});
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->SetPdmNodeType("CAD Archive", ""));
  unsigned char bIsRoot = FALSE;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(m_S.spSub1, &bIsRoot, NULL));
  EXPECT_TRUE(bIsRoot);
  // Its sub-products become auxiliary files, their types unchanged.
  EXPECT_EQ("aux", AuxMark(m_S.spPartB1));
  CATUnicodeString usType;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(m_S.spPartB1, &usType, FALSE));
  EXPECT_EQ("", usType.ConvertToStdString());
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->SetPdmNodeType("CAD Assembly", ""));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(m_S.spSub1, &bIsRoot, NULL));
  EXPECT_FALSE(bIsRoot);
  // A root marked already keeps its mark as it is, with its archive's name.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(m_S.spSub1, TRUE, "sub.zip"));
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->SetPdmNodeType("CAD Archive", ""));
  CATUnicodeString usArchiveName;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(m_S.spSub1, &bIsRoot, &usArchiveName));
  EXPECT_TRUE(bIsRoot);
  EXPECT_EQ("sub.zip", usArchiveName.ConvertToStdString());

  // A session without an archive type has no archives: the archive's file
  // type name stored as a type marks no root and clears a mark left behind;
  // its sub-products still become auxiliary files, their types unchanged.
  g_KDNLoadManager.CleanAllHashtables();
  Session({});
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(m_S.spSub1, TRUE, "sub.zip"));
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->SetPdmNodeType("RVQArchive", ""));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(m_S.spSub1, &usType, FALSE));
  EXPECT_EQ("RVQArchive", usType.ConvertToStdString());
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(m_S.spSub1, &bIsRoot, NULL));
  EXPECT_FALSE(bIsRoot);
  EXPECT_EQ("aux", AuxMark(m_S.spPartB1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(m_S.spPartB1, &usType, FALSE));
  EXPECT_EQ("", usType.ConvertToStdString());
}

TEST_F(PsnTypesTest, DefaultTypes) {
  struct Row {
    CATIProduct_var PsnStructure::*Node;
    KDNBomType BomType;
    const char* Outcome;
    const char* Stored;
  };
  const std::vector<Row> Rows = {
      {&PsnStructure::spPartA1, KDN_BOM_TYPE_BOM, "ok", "Component"},
      {&PsnStructure::spSub1, KDN_BOM_TYPE_BOM, "ok", "Assembly"},
      {&PsnStructure::spPartA1, KDN_BOM_TYPE_NONBOM, "ok", "CAD Part"},
      {&PsnStructure::spSub1, KDN_BOM_TYPE_NONBOM, "ok", "CAD Assembly"},
      {&PsnStructure::spMissing1, KDN_BOM_TYPE_BOM, "fail", ""},
      {&PsnStructure::spFix1, KDN_BOM_TYPE_BOM, "fail", ""},
      {&PsnStructure::spPartA1, KDN_BOM_TYPE_ALL,
       "AssertionFailedERR_1003 (BomType == KDN_BOM_TYPE_BOM) || (BomType == KDN_BOM_TYPE_NONBOM)", ""},
  };
  for (const Row& r : Rows) {
    g_KDNLoadManager.CleanAllHashtables();
    Session({{"UseBomPartStructure", "true"}});
    const CATIProduct_var spNode = m_S.*(r.Node);
    const HRESULT hr = Psn(spNode)->SetDefaultPdmNodeType(r.BomType);
    EXPECT_EQ(r.Outcome, kdn_test::Outcome(hr)) << BomName(r.BomType);
    CATUnicodeString usStored;
    if (std::string(r.Outcome) == "ok") {
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(spNode, &usStored, FALSE));
      EXPECT_EQ(r.Stored, usStored.ConvertToStdString());
    }
  }
}

// ==== part numbers, path, file-object info ===========================================================

TEST_F(PsnTypesTest, PartNumbers) {
  Session({});
  CATUnicodeString usPartNumber;
  ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->GetCatiaPartNumber(&usPartNumber, FALSE));
  EXPECT_EQ("PART-A", usPartNumber.ConvertToStdString());
  // A broken link has no reference to read it from.
  EXPECT_NE("ok", kdn_test::Outcome(Psn(m_S.spMissing1)->GetCatiaPartNumber(&usPartNumber, FALSE)));

  EXPECT_EQ(kdn_test::kAssertionFailed + "usPartNumber != \"\"",
            kdn_test::Outcome(Psn(m_S.spPartA1)->SetCatiaPartNumber("", FALSE)));
  ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->SetCatiaPartNumber("PART-A2", FALSE));
  EXPECT_EQ("PART-A2", m_S.spPartARef->GetPartNumber().ConvertToStdString());
  EXPECT_EQ("PART-A2", m_S.spPartA2->GetPartNumber().ConvertToStdString());
  ASSERT_EQ(S_OK, Psn(m_S.spPartA2)->GetCatiaPartNumber(&usPartNumber, FALSE));
  EXPECT_EQ("PART-A2", usPartNumber.ConvertToStdString());
  // Without a reference the product itself is written; a write CATIA
  // refuses (a broken link keeps no part number) is a failure, not a rename.
  EXPECT_EQ(kdn_test::kAssertionFailed + "usPartNumberRead == usPartNumber",
            kdn_test::Outcome(Psn(m_S.spMissing1)->SetCatiaPartNumber("MISSING-2", FALSE)));
  EXPECT_EQ("", m_S.spMissing1->GetPartNumber().ConvertToStdString());
  // The node type and file name are computed anew after the change.
  CATUnicodeString usType, usFileName;
  ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->GetPsnNodeType(&usType, &usFileName, NULL, NULL));
  EXPECT_EQ("CATPart", usType.ConvertToStdString());
}

// A broken link (its reference document is not in the session) has no part
// number of its own and no file name to take one from: no part number for
// link, a plain failure also when loading was asked for and fails; once a
// load set one, its PDM data is found under that number.
TEST_F(PsnTypesTest, ThePartNumberForLinkOfABrokenLinkIsTheNumberSetAtLoad) {
  Session({});
  const KDNILinkToKdn_var spLink(m_S.spMissing1);
  ASSERT_TRUE(!!spLink);
  auto ForLink = [&](CATBoolean bLoadDocument) {
    CATUnicodeString usPartNumber;
    CATBoolean bChanged = 2;
    const std::string Result =
        kdn_test::Outcome(spLink->GetCatiaPartNumberForLink(&usPartNumber, bLoadDocument, &bChanged));
    EXPECT_EQ(FALSE, bChanged);
    return Result == "ok" ? usPartNumber.ConvertToStdString() : Result;
  };
  EXPECT_EQ("fail", ForLink(FALSE));
  EXPECT_EQ("fail", ForLink(TRUE));
  // The rename that CATIA refuses for a broken link does not stop the record.
  ASSERT_EQ(S_OK, spLink->SetCatiaPartNumberForLink("MISS-1"));
  EXPECT_EQ("MISS-1", ForLink(FALSE));
  EXPECT_EQ("", m_S.spMissing1->GetPartNumber().ConvertToStdString());
}

// Renaming a shape file's product renames the other products of that part
// number below the roots of the open windows; a CATIA document's product
// keeps the rename to its own reference.
TEST_F(PsnTypesTest, RenamingAShapeRenamesItsNamesakesInOpenWindows) {
  Session({});
  std::ofstream(Folder() / "SHAPE.cgr", std::ios::binary) << "CATStandInDocument\t1\tcgr\nproduct\t1\tSHAPE\nend\n";
  CATDocument* pShapeDoc = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open((Folder() / "SHAPE.cgr").string().c_str(), pShapeDoc));
  const CATIProduct_var spShape1 = m_S.spRoot->AddProduct(kdn_psn_fixture::PsnRootOf(pShapeDoc));
  ASSERT_TRUE(!!spShape1);
  CATUnicodeString usType;
  ASSERT_EQ(S_OK, Psn(spShape1)->GetPsnNodeType(&usType, NULL, NULL, NULL));
  ASSERT_EQ("cgr", usType.ConvertToStdString());
  // A namesake: a component of the assembly carrying the same part number.
  const CATIProduct_var spNamesake = m_S.spRoot->AddProduct(CATUnicodeString("SHAPE"));
  ASSERT_TRUE(!!spNamesake);
  // Nothing open in a window: only the shape itself.
  ASSERT_EQ(S_OK, Psn(spShape1)->SetCatiaPartNumber("SHAPE-1", FALSE));
  EXPECT_EQ("SHAPE-1", spShape1->GetPartNumber().ConvertToStdString());
  EXPECT_EQ("SHAPE", spNamesake->GetPartNumber().ConvertToStdString());
  ASSERT_EQ(S_OK, Psn(spNamesake)->SetCatiaPartNumber("SHAPE-1", FALSE));

  Interactive();
  ASSERT_EQ(S_OK, Psn(spShape1)->SetCatiaPartNumber("SHAPE-2", FALSE));
  EXPECT_EQ("SHAPE-2", spShape1->GetPartNumber().ConvertToStdString());
  EXPECT_EQ("SHAPE-2", spNamesake->GetPartNumber().ConvertToStdString());
  // A CATPart's rename stays with its reference.
  ASSERT_EQ(S_OK, Psn(spNamesake)->SetCatiaPartNumber("PART-A", FALSE));
  ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->SetCatiaPartNumber("PART-A2", FALSE));
  EXPECT_EQ("PART-A2", m_S.spPartARef->GetPartNumber().ConvertToStdString());
  EXPECT_EQ("PART-A", spNamesake->GetPartNumber().ConvertToStdString());
}

TEST_F(PsnTypesTest, PathToTheRootOfNonBomNodes) {
  Session({});
  CATListValKDNPartInstanceInfo Path;
  CATIProduct_var spMain;
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->GetPathToRootPartInstanceInfo(&Path, &spMain));
  ASSERT_EQ(1, Path.Size());
  CATUnicodeString usParent, usInstance;
  unsigned char bNonBom = FALSE;
  Path[1].GetInstanceInfo(&usParent, &usInstance, &bNonBom);
  EXPECT_EQ("ASM", usParent.ConvertToStdString());
  EXPECT_EQ("Sub.1", usInstance.ConvertToStdString());
  EXPECT_TRUE(bNonBom);
  EXPECT_TRUE(Same(spMain, m_S.spSub1));

  // Two levels down the records run from the root's child to the node
  // itself, each with its father's part number.
  ASSERT_EQ(S_OK, Psn(m_S.spPartB1)->GetPathToRootPartInstanceInfo(&Path, &spMain));
  ASSERT_EQ(2, Path.Size());
  const char* const Expected[][2] = {{"ASM", "Sub.1"}, {"SUB", "PartB.1"}};
  for (int i = 1; i <= 2; i++) {
    bNonBom = FALSE;
    Path[i].GetInstanceInfo(&usParent, &usInstance, &bNonBom);
    EXPECT_EQ(Expected[i - 1][0], usParent.ConvertToStdString()) << i;
    EXPECT_EQ(Expected[i - 1][1], usInstance.ConvertToStdString()) << i;
    EXPECT_TRUE(bNonBom) << i;
  }
  EXPECT_TRUE(Same(spMain, m_S.spPartB1));

  // A BOM node without any PDM part above it has no path.
  Session({{"UseBomPartStructure", "true"}});
  const HRESULT hr = Psn(m_S.spSub1)->GetPathToRootPartInstanceInfo(&Path, NULL);
  EXPECT_EQ("fail", kdn_test::Outcome(hr));
  EXPECT_EQ(0, Path.Size());

  // Once SUB is a PDM part, the node below it finds Sub.1 as its main node
  // and the path ends there.
  KDNIPdmNodeCont_var spCont;
  ASSERT_NO_FATAL_FAILURE(
      ReadPartBom({"P-ASM", "Assembly", "ASM"}, {"P-SUB", "Assembly", "SUB"}, "R-S1", "Sub.1", &spCont));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(PdmNode(spCont, "P-SUB")));
  ASSERT_EQ(S_OK, Psn(m_S.spPartB1)->GetPathToRootPartInstanceInfo(&Path, &spMain));
  ASSERT_EQ(1, Path.Size());
  Path[1].GetInstanceInfo(&usParent, &usInstance, &bNonBom);
  EXPECT_EQ("ASM", usParent.ConvertToStdString());
  EXPECT_EQ("Sub.1", usInstance.ConvertToStdString());
  EXPECT_TRUE(Same(spMain, m_S.spSub1));
}

TEST_F(PsnTypesTest, FileObjectInfo) {
  Session({});
  KDNGlobVarsUtil::SetUseBatchMode();
  CATUnicodeString usInfo;
  ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->GetPdmFileObjInfo(&usInfo));
  EXPECT_EQ("PART-A/CAD Part", usInfo.ConvertToStdString());
  ASSERT_EQ(S_OK, Psn(m_S.spSub1)->GetPdmFileObjInfo(&usInfo));
  EXPECT_EQ("SUB/CAD Assembly", usInfo.ConvertToStdString());

  // An embedded component has none; asked many times in one action it is
  // reported once.
  usInfo = "kept";
  for (int i = 0; i < 5; i++) ASSERT_EQ(S_OK, Psn(m_S.spFix1)->GetPdmFileObjInfo(&usInfo));
  EXPECT_EQ("kept", usInfo.ConvertToStdString());
  CATListValCATUnicodeString Errors, Warnings, Infos;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  EXPECT_EQ(1, Errors.Size() + Warnings.Size() + Infos.Size()) << Joined(Errors);
  // The next action reports it again.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  ASSERT_EQ(S_OK, Psn(m_S.spFix1)->GetPdmFileObjInfo(&usInfo));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  EXPECT_EQ(1, Errors.Size() + Warnings.Size() + Infos.Size());
  // A temporary node of the program is not reported.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIsTempNode(m_S.spFix1, 1, 0));
  ASSERT_EQ(S_OK, Psn(m_S.spFix1)->GetPdmFileObjInfo(&usInfo));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  EXPECT_EQ(0, Errors.Size() + Warnings.Size() + Infos.Size()) << Joined(Errors);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIsTempNode(m_S.spFix1, 0, 0));

  KDNGlobVarsUtil::UnSetUseBatchMode();
}

TEST_F(PsnTypesTest, BrokenLinkHasNoFileObjectInfo) {
  if (!BrokenLinkTyped()) GTEST_SKIP() << "the broken link is not typed \"BrokenLink\" by the product structure";
  Session({});
  KDNGlobVarsUtil::SetUseBatchMode();
  // A node of no known file type: the user message, also where nothing can
  // be selected.
  CATUnicodeString usInfo;
  const HRESULT hr = Psn(m_S.spMissing1)->GetPdmFileObjInfo(&usInfo);
  EXPECT_EQ("KDNMessageUtil.InvalidCatiaFileTypeOrExtension_1262 BrokenLink", kdn_test::Outcome(hr));
  KDNGlobVarsUtil::UnSetUseBatchMode();

  // With a window the node the message means is selected, alone.
  Interactive();
  const CATIEditor_var spIEditor(m_S.pAsmDoc);
  ASSERT_TRUE(!!spIEditor && spIEditor->GetEditor()->GetCSO());
  CATCSO* pCSO = spIEditor->GetEditor()->GetCSO();
  ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->Select(FALSE));
  ASSERT_EQ(S_OK, Psn(m_S.spPartA2)->Select(FALSE));
  ASSERT_EQ(2, pCSO->GetSize());
  EXPECT_EQ("KDNMessageUtil.InvalidCatiaFileTypeOrExtension_1262 BrokenLink",
            kdn_test::Outcome(Psn(m_S.spMissing1)->GetPdmFileObjInfo(&usInfo)));
  EXPECT_EQ(1, pCSO->GetSize());
}

// Inside a run of kept look-ups the flag is kept per instance; a change of
// the registry's flag and a rename of the instance (its document modified)
// are seen by the next question, which answers as a question outside the
// run does.
TEST_F(PsnTypesTest, IgnoreAtUpdateFlagKeptForARunFollowsItsChanges) {
  Session({});
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst(m_S.spPartA2, TRUE));
  unsigned char bIgnore = 2;
  {
    const KDNLoadManager::LookUpRun Run;
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetIgnoreAtUpdateInst(m_S.spPartA2, &bIgnore));
    EXPECT_TRUE(bIgnore);
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetIgnoreAtUpdateInst(m_S.spPartA2, &bIgnore));  // kept
    EXPECT_TRUE(bIgnore);
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst(m_S.spPartA2, FALSE));
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetIgnoreAtUpdateInst(m_S.spPartA2, &bIgnore));
    EXPECT_FALSE(bIgnore);
    // The flag of another name: the renamed instance is asked about anew.
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst(m_S.spPartA1, TRUE));
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetIgnoreAtUpdateInst(m_S.spPartA1, &bIgnore));
    EXPECT_TRUE(bIgnore);
    ASSERT_EQ(S_OK, m_S.spPartA1->SetPrdInstanceName("PartA.7"));
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetIgnoreAtUpdateInst(m_S.spPartA1, &bIgnore));
  }
  unsigned char bOutside = 2;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetIgnoreAtUpdateInst(m_S.spPartA1, &bOutside));
  EXPECT_FALSE(bOutside);
  EXPECT_EQ(bOutside, bIgnore);
}

// ==== the child-instance snapshot of a BOM load =====================================================

// With non-BOM 3D CAD documents a BOM load also keeps the non-BOM snapshots:
// of the root and of every non-BOM CATProduct below it, so that the next
// update compares their CATIA-file children instead of sending all of them
// as new relations.
TEST_F(PsnTypesTest, BomLoadKeepsTheNonBomSnapshotsOfTheNonBomProducts) {
  struct Row {
    const char* name;
    const char* nonBomDocs;
    const char* root;  // the root's non-BOM snapshot
    const char* sub;   // SUB's non-BOM snapshot
  } Rows[] = {
      {"with non-BOM 3D CAD documents", "true", "ASM/Sub.1", "SUB/PartB.1"},
      {"without", "false", "-", "-"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    Session({{"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", r.nonBomDocs}});
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spRoot, "Assembly", FALSE));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spPartA1, "Component", FALSE));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spSub1, "CAD Assembly", FALSE));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spPartB1, "CAD Part", FALSE));
    for (const CATIProduct_var& spProduct : {m_S.spRoot, m_S.spSub1})
      ASSERT_EQ(S_OK, Psn(spProduct)->InvalidateCacheInformation());
    ASSERT_EQ(S_OK, Psn(m_S.spRoot)->SaveCurrentChildInstanceInfoStrings(TRUE, TRUE, TRUE,
                                                                         KDN_CONTEXT_PROCESS_LOAD, nullptr));
    auto NonBom = [](const char* iPartNumber) {
      CATListValCATUnicodeString Infos;
      const HRESULT hr = g_KDNLoadManager.GetChildInstanceInfosAtLoad(iPartNumber, &Infos, FALSE, NULL);
      kdn_test::ForgetError(hr);
      std::string Text;
      for (int i = 1; i <= Infos.Size(); i++) Text += (i > 1 ? "|" : "") + Infos[i].ConvertToStdString();
      return Text.empty() ? std::string("-") : Text;
    };
    EXPECT_EQ(r.root, NonBom("ASM"));
    EXPECT_EQ(r.sub, NonBom("SUB"));
    g_KDNLoadManager.CleanAllHashtables();
  }
}

// A sub-assembly whose non-BOM snapshot fails is passed over by the load's
// snapshot of the root: the sub-assemblies after it still get theirs, and the
// call fails with that sub-assembly's error.
TEST_F(PsnTypesTest, ASubAssemblyWhoseNonBomSnapshotFailsLeavesItsSiblingsTheirs) {
  std::ofstream(Folder() / "SUB2.CATProduct", std::ios::binary)
      << "CATStandInDocument\t1\tCATProduct\n"
      << "product\t1\tSUB2\ninstance\t1\tPartA.9\tfile\tPART-A.CATPart\t\nend\n";
  CATDocument* pSub2Doc = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open((Folder() / "SUB2.CATProduct").string().c_str(), pSub2Doc));
  const CATIProduct_var spSub2 = m_S.spRoot->AddProduct(kdn_psn_fixture::PsnRootOf(pSub2Doc));
  ASSERT_TRUE(!!spSub2);
  Session({{"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"}});
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spRoot, "Assembly", FALSE));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spPartA1, "Component", FALSE));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spSub1, "Assembly", FALSE));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(spSub2, "Assembly", FALSE));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spPartB1, "CAD Part", FALSE));
  for (const CATIProduct_var& spProduct : {m_S.spRoot, m_S.spSub1, spSub2})
    ASSERT_EQ(S_OK, Psn(spProduct)->InvalidateCacheInformation());
  // SUB's only child is a CATIA file: its BOM snapshot is made, its non-BOM
  // one is refused for the separator in the instance name.
  ASSERT_EQ(S_OK, m_S.spPartB1->SetPrdInstanceName("PartB|1"));

  const HRESULT hr =
      Psn(m_S.spRoot)->SaveCurrentChildInstanceInfoStrings(TRUE, TRUE, TRUE, KDN_CONTEXT_PROCESS_LOAD, nullptr);
  EXPECT_EQ("KDNMessageUtil.ValueContainsSeparator_1312", kdn_test::ErrorKey(hr));
  CATListValCATUnicodeString Infos;
  const HRESULT hrRead = g_KDNLoadManager.GetChildInstanceInfosAtLoad("SUB2", &Infos, TRUE, NULL);
  kdn_test::ForgetError(hrRead);
  EXPECT_EQ("SUB2/PartA.9", Joined(Infos));
  g_KDNLoadManager.CleanAllHashtables();
}

// A non-BOM snapshot holds the BOM children too when the session allows BOM
// nodes in non-BOM structures.
TEST_F(PsnTypesTest, NonBomSnapshotHoldsTheBomChildrenWhenTheSessionAllowsThem) {
  struct Row {
    const char* allow;
    const char* root;  // the root's non-BOM snapshot
  } Rows[] = {{"true", "ASM/PartA.1|ASM/PartA.2|ASM/Fix.1|ASM/Missing.1|ASM/Sub.1"},
              {"false", "ASM/PartA.1|ASM/PartA.2|ASM/Fix.1|ASM/Missing.1"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.allow);
    Session({{"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"}, {"AllowBomInNonBomStructure", r.allow}});
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spRoot, "CAD Assembly", FALSE));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spPartA1, "CAD Part", FALSE));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spSub1, "Assembly", FALSE));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(m_S.spPartB1, "Component", FALSE));
    for (const CATIProduct_var& spProduct : {m_S.spRoot, m_S.spSub1})
      ASSERT_EQ(S_OK, Psn(spProduct)->InvalidateCacheInformation());
    ASSERT_EQ(S_OK, Psn(m_S.spRoot)->SaveCurrentChildInstanceInfoStrings(FALSE, FALSE, FALSE,
                                                                         KDN_CONTEXT_PROCESS_LOAD, nullptr));
    CATListValCATUnicodeString Infos;
    const HRESULT hr = g_KDNLoadManager.GetChildInstanceInfosAtLoad("ASM", &Infos, FALSE, NULL);
    kdn_test::ForgetError(hr);
    std::string Text;
    for (int i = 1; i <= Infos.Size(); i++) Text += (i > 1 ? "|" : "") + Infos[i].ConvertToStdString();
    EXPECT_EQ(r.root, Text.empty() ? std::string("-") : Text);
    if (std::string(r.allow) == "false") {
      // Allowed afterwards: the non-BOM comparison takes the BOM children in,
      // behind the non-BOM ones, and the one the snapshot does not name is
      // new. (The fixture's products have no PDM nodes: every saved child
      // counts as both new and gone.)
      Session({{"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"}, {"AllowBomInNonBomStructure", "true"}});
      for (const CATIProduct_var& spProduct : {m_S.spRoot, m_S.spSub1})
        ASSERT_EQ(S_OK, Psn(spProduct)->InvalidateCacheInformation());
      CATListValCATUnicodeString Additional, Missing;
      ASSERT_EQ(S_OK, Psn(m_S.spRoot)->CheckCurrentChildInstanceInfoLists(&Additional, &Missing, FALSE, nullptr));
      EXPECT_EQ("ASM/PartA.1, ASM/PartA.2, ASM/Fix.1, ASM/Missing.1, ASM/Sub.1", Joined(Additional));
      EXPECT_EQ("ASM/PartA.1, ASM/PartA.2, ASM/Fix.1, ASM/Missing.1", Joined(Missing));
    }
    g_KDNLoadManager.CleanAllHashtables();
  }
}

}  // namespace kdn_psn_types_test
