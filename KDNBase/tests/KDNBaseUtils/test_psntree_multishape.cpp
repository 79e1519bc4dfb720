// Multishape nodes: original part numbers and file names, the context and
// its PDM objects, the part number of a deleted multishape instance, and the
// updated-in-context marks cleared below a product.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KDNDumpFakes.h"
#include "KDNIInfoNode.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"
#include "KDNXmlRequestFakes.h"

// A product node with multishape attributes, a father, a link to a PDM part
// and CAD object, and an updated-in-context mark.
class PsnMsFake : public KDNDumpFakeProduct {
  CATDeclareClass;

 public:
  // A node without a father becomes a reference, any other an instance that is hooked into its
  // father's child list, so a tree has to be built from the top down. The caller gets the raw
  // pointer together with the reference count from the creation and has to release it or hand it
  // to a handle.
  static PsnMsFake* New(const char* iPartNumber, const char* iInstanceName, PsnMsFake* iFather, bool iMultishape) {
    PsnMsFake* pFake = new PsnMsFake();
    pFake->m_usPartNumber = iPartNumber;
    pFake->m_usInstanceName = iInstanceName;
    pFake->m_bIsReference = iFather == nullptr;
    pFake->m_pFather = iFather;
    pFake->m_bMultishape = iMultishape;
    if (iFather) iFather->m_Children.push_back({CATBaseUnknown_var(static_cast<CATIProduct*>(pFake)), 1, ""});
    return pFake;
  }
  bool m_bMultishape = false;
  // Attribute values by name, such as "OP" or "OF", which GetMultishapeAttr looks up.
  std::map<std::string, std::string> m_Attrs;
  KDNIPdmObjNode_var m_spPart, m_spCad;
  CATUnicodeString m_usMark;

  CATBoolean IsMultishapeNode(const CATUnicodeString&) override { return m_bMultishape ? TRUE : FALSE; }
  HRESULT GetMultishapeAttr(const CATUnicodeString& usName, CATUnicodeString* pusValue, CATBoolean) override {
    // A test puts a method's name into m_Fail to make that method fail. This differs from a
    // missing attribute, which gives S_OK and an empty value, so callers can be tested against
    // both.
    if (Fails("GetMultishapeAttr")) return E_FAIL;
    const auto Found = m_Attrs.find(usName.ConvertToStdString());
    *pusValue = Found == m_Attrs.end() ? "" : Found->second.c_str();
    return S_OK;
  }
  HRESULT GetCatiaPartNumber(CATUnicodeString* pusPartNumber, CATBoolean) override {
    return Answer("GetCatiaPartNumber", pusPartNumber, m_usPartNumber);
  }
  HRESULT GetInstanceName(CATUnicodeString* pusPath, CATUnicodeString* pusName, CATBoolean* pbEmbedded,
                          CATIProduct_var*) override {
    // A reference has no instance name. For an instance the same string serves as path and as
    // name, and each output may be null.
    if (m_bIsReference) return E_FAIL;
    if (pusPath) *pusPath = m_usInstanceName;
    if (pusName) *pusName = m_usInstanceName;
    if (pbEmbedded) *pbEmbedded = FALSE;
    return S_OK;
  }
  HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var*, KDNIPdmObjNode_var* pspPart,
                                     KDNIPdmObjNode_var* pspCad) override {
    // The PDM part alone decides whether nodes exist. A node without one still answers S_OK, with
    // FALSE and empty handles.
    if (pbExist) *pbExist = !!m_spPart ? TRUE : FALSE;
    if (pspPart) *pspPart = m_spPart;
    if (pspCad) *pspCad = m_spCad;
    return S_OK;
  }
  HRESULT MultishapeGetUpdatedInContext(CATUnicodeString* pusContext, CATBoolean) override {
    return Answer("MultishapeGetUpdatedInContext", pusContext, m_usMark);
  }
  // Setting a mark cannot be made to fail, reading one can.
  HRESULT MultishapeSetUpdatedInContext(const CATUnicodeString& usContext, CATBoolean) override {
    m_usMark = usContext;
    return S_OK;
  }
  HRESULT GetAllChildren(CATListValCATBaseUnknown_var* pAll, const CATBoolean&, const CATBoolean&, const KDNBomType&,
                         const CATBoolean&, const CATBoolean&, const CATBoolean&) override {
    if (Fails("GetAllChildren")) return E_FAIL;
    // Each child is appended before its own descendants, and the filter arguments are ignored. For
    // the fixture's tree this gives Frame.1, Spring.1, Plain.1, an order on which the test with
    // the failing mark read relies.
    for (const Child& child : m_Children) {
      pAll->Append(child.m_spProduct);
      // The cast holds because New puts only PsnMsFake objects into the child list.
      dynamic_cast<PsnMsFake*>(child.m_spProduct->GetImpl())
          ->GetAllChildren(pAll, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE);
    }
    return S_OK;
  }
};
CATImplementClass(PsnMsFake, Implementation, KDNDumpFakeProduct, CATNull);
// These ties let one fake object answer for several interfaces, so a CATIProduct handle on it can
// be turned into a KDNIPsnNode handle, as Psn does.
CATImplementBOA(CATIProduct, PsnMsFake);
CATImplementBOA(KDNIPsnNode, PsnMsFake);
CATImplementBOA(KDNILinkToKdn, PsnMsFake);
CATImplementBOA(CATILinkableObject, PsnMsFake);

namespace psntree_multishape_test {

using kdn_test::Outcome;

// ASM (the context, a plain node linked to its PDM part and CAD object)
//   Frame.1 (multishape, OP FR-10) { Spring.1 (multishape, OP SP-20) }
//   Plain.1 (a plain node)
class PsnTreeMultishape : public KDNTraceTest {
 protected:
  void SetUp() override {
    KDNTraceTest::SetUp();
    m_pAsm = PsnMsFake::New("ASM", "", nullptr, false);
    m_spAsm = kdn_test::Hold<CATIProduct_var>(static_cast<CATIProduct*>(m_pAsm));
    m_pFrame = PsnMsFake::New("FR-10-A", "Frame.1", m_pAsm, true);
    m_pSpring = PsnMsFake::New("SP-20-A", "Spring.1", m_pFrame, true);
    m_pPlain = PsnMsFake::New("PL", "Plain.1", m_pAsm, false);
    // The father's child list now holds these three nodes, so the references from New are given
    // back. The raw members stay usable as long as the root lives.
    for (PsnMsFake* p : {m_pFrame, m_pSpring, m_pPlain}) p->Release();
    // Frame.1 has both attributes, Spring.1 has no "OF" and Plain.1 has neither, which gives the
    // file name test its fallback cases.
    m_pFrame->m_Attrs = {{"OP", "FR-10"}, {"OF", "FR-10.CATPart"}};
    m_pSpring->m_Attrs = {{"OP", "SP-20"}};
    KDNXmlRequestFakeObjNode* pPart = KDNXmlRequestFakeObjNode::New("P-ASM", "Assembly");
    // Three bars part the two paths below the context, two bars the levels of a path, and one bar
    // the fields of a level. Spring.2 occurs only here and not in the tree, so it can play the
    // deleted instance.
    pPart->SetKdnInfo({{"KdnMultishapeInfo", "IN=Frame.1|OP=FR-10|MP=FR-10-A||IN=Spring.1|OP=SP-20|MP=SP-20-A|||"
                                             "IN=Frame.1|OP=FR-10||IN=Spring.2|OP=SP-20|MP=SP-20-B"}});
    m_pAsm->m_spPart = kdn_test::Hold<KDNIPdmObjNode_var>(pPart);
    m_pAsm->m_spCad = kdn_test::Hold<KDNIPdmObjNode_var>(KDNXmlRequestFakeObjNode::New("C-ASM", "CAD"));
  }
  void TearDown() override {
    // Dropping the root handle lets go of the whole tree before the base class cleans up; the raw
    // node pointers must not be used after this.
    m_spAsm = NULL_var;
    KDNTraceTest::TearDown();
  }
  static KDNIPsnNode_var Psn(PsnMsFake* p) { return KDNIPsnNode_var(static_cast<CATIProduct*>(p)); }

  PsnMsFake *m_pAsm = nullptr, *m_pFrame = nullptr, *m_pSpring = nullptr, *m_pPlain = nullptr;
  // The handle that keeps the tree alive; the pointers above own nothing.
  CATIProduct_var m_spAsm;
};

TEST_F(PsnTreeMultishape, OriginalPartNumbersFallBackToTheNodesOwn) {
  struct Case {
    const char* what;
    PsnMsFake* node;
    // Name of the fake's method that is to fail, or empty for none.
    const char* fail;
    std::string partNumber;
    unsigned char flag;
  };
  const std::vector<Case> Cases{{"multishape with OP", m_pSpring, "", "SP-20", TRUE},
                                {"multishape, OP unreadable", m_pSpring, "GetMultishapeAttr", "SP-20-A", TRUE},
                                {"plain node", m_pPlain, "", "PL", FALSE},
                                {"context", m_pAsm, "", "ASM", FALSE}};
  for (const Case& c : Cases) {
    // Two cases share m_pSpring, so the failure set is emptied before and after each case;
    // otherwise a failure would leak into the next one.
    c.node->m_Fail.clear();
    if (*c.fail) c.node->m_Fail.insert(c.fail);
    CATUnicodeString usPartNumber = "old";
    // 7 is neither TRUE nor FALSE, so a flag that the call leaves unwritten shows up.
    unsigned char bFlag = 7;
    EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetMultishapeCatiaPartNumber(Psn(c.node), &usPartNumber, &bFlag))) << c.what;
    EXPECT_EQ(c.partNumber, usPartNumber.ConvertToStdString()) << c.what;
    EXPECT_EQ(c.flag, bFlag) << c.what;
    c.node->m_Fail.clear();
  }
  // Without "OP" the node's own part number, still a multishape node.
  m_pSpring->m_Attrs.clear();
  CATUnicodeString usPartNumber;
  unsigned char bFlag = FALSE;
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetMultishapeCatiaPartNumber(Psn(m_pSpring), &usPartNumber, &bFlag)));
  EXPECT_EQ("SP-20-A", usPartNumber.ConvertToStdString());
  EXPECT_EQ(TRUE, bFlag);
  EXPECT_EQ(kdn_test::kAssertionFailed + "pusCatiaPartNumber != NULL",
            Outcome(KDNPsnTreeUtil::GetMultishapeCatiaPartNumber(Psn(m_pSpring), nullptr, nullptr)));
  // The file name: "OF" when there is one.
  CATUnicodeString usFileName;
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetMultishapeCatiaFileName(Psn(m_pFrame), &usFileName)));
  EXPECT_EQ("FR-10.CATPart", usFileName.ConvertToStdString());
  // Without "OF", or on a plain node: the file name of the node's document.
  KDNDumpFakePartDoc* pDocument = KDNDumpFakePartDoc::New("/data/Own.CATPart", "Own.CATPart");
  // The handle keeps the document alive for the rest of the test, while the loop lends it to one
  // node at a time and takes it away again.
  CATBaseUnknown_var spDocument = kdn_test::Hold<CATBaseUnknown_var>(pDocument);
  for (PsnMsFake* p : {m_pSpring, m_pPlain}) {
    p->m_pDocument = pDocument;
    usFileName = "old";
    EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetMultishapeCatiaFileName(Psn(p), &usFileName)));
    EXPECT_EQ("Own.CATPart", usFileName.ConvertToStdString());
    p->m_pDocument = nullptr;
  }
}

TEST_F(PsnTreeMultishape, TheContextIsTheFirstFatherThatIsNoMultishapeNode) {
  KDNIPsnNode_var spContext;
  KDNIPdmObjNode_var spPart, spCad;
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetMultishapeContext(Psn(m_pSpring), &spContext, &spPart, &spCad)));
  // The handles are of different interfaces, so the components behind them are compared. From
  // Spring.1 the search passes Frame.1, which is multishape too, and stops at ASM.
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spContext, m_spAsm)) << "two multishape levels up";
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spPart, m_pAsm->m_spPart));
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spCad, m_pAsm->m_spCad));
  // Asking for the context of a node that is not multishape breaks a precondition and is reported
  // as a failed assertion, not as an empty result.
  EXPECT_EQ(kdn_test::kAssertionFailed + "spIPsnNodeOnMultishape->IsMultishapeNode(CATUnicodeString())",
            Outcome(KDNPsnTreeUtil::GetMultishapeContext(Psn(m_pPlain), &spContext, nullptr, nullptr)));
  // A context whose PDM part holds no multishape information is an error.
  KDNXmlRequestFakeObjNode* pEmpty = KDNXmlRequestFakeObjNode::New("P-EMPTY", "Assembly");
  pEmpty->SetKdnInfo({{"KdnMultishapeInfo", ""}});
  // The new part replaces the one from SetUp. The information is checked even though the call
  // below asks for neither the part nor the CAD object.
  m_pAsm->m_spPart = kdn_test::Hold<KDNIPdmObjNode_var>(pEmpty);
  EXPECT_EQ(kdn_test::kAssertionFailed + "usMultishapeInfo.GetLengthInChar() > 0",
            Outcome(KDNPsnTreeUtil::GetMultishapeContext(Psn(m_pFrame), &spContext, nullptr, nullptr)));
}

TEST_F(PsnTreeMultishape, DeletedInstancesAreFoundInTheInformationOfTheirParentsContext) {
  struct Case {
    const char* what;
    PsnMsFake* parent;
    const char* instance;
    // The context column joins four outputs with blanks: the context's part number, the key and
    // class of its PDM part, and the key of its CAD object.
    std::string outcome, partNumber, context;
    unsigned char flag;
  };
  // For Spring.2 below Frame.1 the context is ASM, whose second path holds IN=Spring.2 with
  // MP=SP-20-B, and that MP value is the result. An unknown name still yields the context but
  // leaves the part number at "old". Plain.1 is neither multishape nor linked to a PDM part, so
  // all four context outputs come back empty, which leaves just the three blanks.
  const std::vector<Case> Cases{
      {"a deleted spring below the frame", m_pFrame, "Spring.2", "ok", "SP-20-B", "ASM P-ASM Assembly C-ASM", TRUE},
      {"a name the information does not hold", m_pFrame, "Spring.9", "ok", "old", "ASM P-ASM Assembly C-ASM", FALSE},
      {"a first-level instance below the context", m_pAsm, "Frame.1", "ok", "FR-10-A", "ASM P-ASM Assembly C-ASM",
       TRUE},
      {"a parent without multishape information", m_pPlain, "X.1", "ok", "old", "   ", FALSE},
  };
  for (const Case& c : Cases) {
    // The start values tell the outputs apart: "old" has to survive when nothing is found, while
    // each "x" has to be overwritten, even if only with an empty string.
    CATUnicodeString usPartNumber = "old", usCtx = "x", usKey = "x", usClass = "x", usCad = "x";
    unsigned char bFlag = 7;
    EXPECT_EQ(c.outcome, Outcome(KDNPsnTreeUtil::GetMultishapeCatiaPartNumberOfDeletedInstance(
                             Psn(c.parent), c.instance, &usPartNumber, &bFlag, &usCtx, &usKey, &usClass, &usCad)))
        << c.what;
    EXPECT_EQ(c.partNumber, usPartNumber.ConvertToStdString()) << c.what;
    EXPECT_EQ(c.flag, bFlag) << c.what;
    EXPECT_EQ(c.context, usCtx.ConvertToStdString() + " " + usKey.ConvertToStdString() + " " +
                             usClass.ConvertToStdString() + " " + usCad.ConvertToStdString())
        << c.what;
  }
}

TEST_F(PsnTreeMultishape, MarksAreClearedOnEveryNodeBelowButNotOnTheProductItself) {
  m_pAsm->m_usMark = "ASM";
  m_pFrame->m_usMark = "ASM";
  m_pSpring->m_usMark = "ASM";
  // The function takes a pointer to a handle, so it gets a local copy and the fixture's own handle
  // stays out of its reach.
  CATIProduct_var spAsm = m_spAsm;
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes(&spAsm)));
  EXPECT_EQ("ASM", m_pAsm->m_usMark.ConvertToStdString());
  EXPECT_EQ("", m_pFrame->m_usMark.ConvertToStdString());
  EXPECT_EQ("", m_pSpring->m_usMark.ConvertToStdString()) << "grandchildren too";
  // A read that fails ends the walk; marks cleared before stay cleared.
  m_pFrame->m_usMark = "ASM";
  m_pSpring->m_usMark = "ASM";
  // Only the read on Spring.1 fails. Frame.1 comes before it in the child list, so its mark is
  // already cleared when the walk stops.
  m_pSpring->m_Fail.insert("MultishapeGetUpdatedInContext");
  EXPECT_EQ("HResultFailedERR_1001 spIPsnNodeOnChild->MultishapeGetUpdatedInContext",
            Outcome(KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes(&spAsm)));
  EXPECT_EQ("", m_pFrame->m_usMark.ConvertToStdString());
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIProduct != NULL",
            Outcome(KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes(nullptr)));
}

}  // namespace psntree_multishape_test
