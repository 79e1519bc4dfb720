// Multishape information over a stand-in assembly of three levels: PDM to
// CATIA (marks, attributes, positions, which nodes are left alone) and CATIA
// to PDM (positions written back into the multishape data structure).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIMovable.h"
#include "CATMathTransformation.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtil.h"
#include "KDNTestSupport.h"

namespace kdn_sync_multishape_test {

using kdn_test::Outcome;

const char* const kIdentity = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";

// One information node of the text form: instance name and attributes (the
// attribute iLeaveOut left out).
std::string MsNode(const std::string& iName, const std::string& iPart, const std::string& iExtension,
                   const std::string& iTrafo = kIdentity, const std::string& iLeaveOut = "") {
  std::string Text = "IN=" + iName;
  const std::vector<std::pair<std::string, std::string>> Attrs = {
      {"OP", iPart}, {"MP", iPart + "-MS"}, {"OF", iPart + iExtension}, {"MF", iPart + "-MS" + iExtension},
      {"TM", iTrafo}};
  for (const auto& Attr : Attrs)
    if (Attr.first != iLeaveOut) Text += "|" + Attr.first + "=" + Attr.second;
  return Text;
}

// ASM (root part MSP, CATIA part number ASM-PDM; its CATProduct MSF)
//   A.1 -> SUBA (CATProduct)      info: A.1
//     P.1 -> PP (CATPart)          info: A.1/P.1
//     Q.1 -> PQ (CATPart)          info: A.1/Q.1
//   B.1 -> SUBB (CATProduct)      no info for B.1 and below
//     R.1 -> PR (CATPart)
//   C.1 -> PC (CATPart)            info: C.1
// and an information node "Ghost.1" that names no instance.
class MultishapeTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    // The main file of an "Assembly": its "Part Document" relation to a
    // CATProduct.
    UsePartMainFiles();
    Session({{"UseBomPartStructure", "true"}, {"UseMultishape", "true"}});
    BuildCatia(
        "ASM.CATProduct\n"
        "  A.1 SUBA.CATProduct\n"
        "    P.1 PP.CATPart\n"
        "    Q.1 PQ.CATPart\n"
        "  B.1 SUBB.CATProduct\n"
        "    R.1 PR.CATPart\n"
        "  C.1 PC.CATPart at=5 0 0\n");
  }

  // The root part with the multishape text (none when empty) and its
  // CATProduct, shown in a PDM window.
  KDNIRepNode_var ShowParts(const std::string& iMultishapeText) {
    LoadPdm("MSP (Assembly, pn=ASM-PDM" + (iMultishapeText.empty() ? "" : ", KdnMultishapeInfo=" + iMultishapeText) +
            ")\nMSP -[DOC]-> MSF (CATProduct file ASM.CATProduct, pn=ASM, KdnSpecificCadFiles=PP-MS.CATPart|x)\n");
    return ShowInWindow("MSP");
  }

  static std::string FullText(const std::string& iTrafoOfC1 = "") {
    return MsNode("A.1", "SUBA", ".CATProduct", "0 1 0 0 -1 0 0 0 0 0 1 0 10 0 0 1") + "||" +
           MsNode("P.1", "PP", ".CATPart", "1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1") + "|||" +
           MsNode("A.1", "SUBA", ".CATProduct", "0 1 0 0 -1 0 0 0 0 0 1 0 10 0 0 1") + "||" +
           MsNode("Q.1", "PQ", ".CATPart") + "|||" + MsNode("C.1", "PC", ".CATPart", iTrafoOfC1) + "|||" +
           MsNode("Ghost.1", "PG", ".CATPart");
  }

  // Per node: the multishape attributes ("-" when absent) and the mark.
  std::string Attributes(const char* pcPath) {
    const KDNIPsnNode_var spPsn(Product(pcPath));
    std::string Text = std::string(pcPath) + ":";
    for (const char* pcName : {"IsMultishapeNode", "OP", "MP", "OF", "MF", "CorrespondingCadCatiaPartNumber",
                               "ContextPartNumber"}) {
      CATUnicodeString usValue;
      const HRESULT hr = spPsn->GetMultishapeAttr(pcName, &usValue, FALSE);
      KDNErrorUtil::ForgetError(hr);
      Text += " " + (SUCCEEDED(hr) && usValue.GetLengthInChar() ? kdn_sync_test::Narrow(usValue) : std::string("-"));
    }
    CATUnicodeString usMark;
    EXPECT_EQ(S_OK, spPsn->MultishapeGetUpdatedInContext(&usMark, FALSE));
    return Text + " mark=" + kdn_sync_test::Narrow(usMark) + "\n";
  }
  std::string AllAttributes() {
    std::string Text;
    for (const char* pcPath : {"A.1", "A.1/P.1", "A.1/Q.1", "B.1", "B.1/R.1", "C.1"}) Text += Attributes(pcPath);
    return Text;
  }
  // The instance inside its father's reference moved by a translation.
  void Move(const char* pcPath, double dX) {
    const CATIMovable_var spMovable(Product(pcPath));
    ASSERT_TRUE(!!spMovable);
    const double dCoef[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, dX, 0, 0};
    ASSERT_EQ(S_OK, spMovable->SetPosition(CATMathTransformation(dCoef), CATIMovable_var()));
  }
  // The marks of this run cleared, as the command that started it does.
  void ClearMarks() { ASSERT_EQ(S_OK, KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes(&m_spRoot)); }

  std::string InfoText(const KDNIInfoNode_var& spInfo) const {
    CATUnicodeString usText;
    EXPECT_EQ(S_OK, spInfo->ToString(&usText, 1, ""));
    return kdn_sync_test::Narrow(usText);
  }
  static std::string Trafo(const KDNIInfoNode_var& spInfo, const char* pcFirst, const char* pcSecond = nullptr) {
    KDNIInfoNode_var spNode;
    CATBoolean bExists = FALSE;
    EXPECT_EQ(S_OK, spInfo->ChildNodeExists(pcFirst, &bExists, &spNode));
    if (pcSecond && !!spNode) EXPECT_EQ(S_OK, KDNIInfoNode_var(spNode)->ChildNodeExists(pcSecond, &bExists, &spNode));
    CATUnicodeString usTrafo;
    if (!!spNode) spNode->GetAttr("TM", &usTrafo, 0);
    return kdn_sync_test::Narrow(usTrafo);
  }
};

// Three levels with the information missing for B.1's sub-tree: every
// instance with an information node is marked a multishape node with the root
// part's CATIA part number, gets its attributes (a CATProduct the root's part
// number as corresponding CAD part number, a CATPart its "MP"; every node the
// root's context part number) and its position ("TM"; an empty one leaves the
// instance where it is). B.1, R.1 and the root keep nothing; "Ghost.1" is
// ignored. A second walk of the run writes the attributes again (a changed
// text taken as it is now) but places nothing again.
TEST_F(MultishapeTest, PdmToCatiaOverThreeLevels) {
  const KDNIRepNode_var spRep = ShowParts(FullText());
  ASSERT_EQ("ok", Outcome(KDNSyncUtil::SetMultishapeInfo(spRep, &m_spRoot)));
  EXPECT_EQ(
      "ASM [CATProduct] dirty\n"
      "  A.1 -> SUBA [CATProduct] @(0 1 0 -1 0 0 0 0 1 10 0 0) dirty\n"
      "    P.1 -> PP [CATPart] @(1 0 0 0 1 0 0 0 1 1 2 3)\n"
      "    Q.1 -> PQ [CATPart]\n"
      "  B.1 -> SUBB [CATProduct]\n"
      "    R.1 -> PR [CATPart]\n"
      "  C.1 -> PC [CATPart] @(1 0 0 0 1 0 0 0 1 5 0 0)\n",
      ProductTree());
  EXPECT_EQ(
      "A.1: true SUBA SUBA-MS SUBA.CATProduct SUBA-MS.CATProduct ASM ASM mark=ASM-PDM\n"
      "A.1/P.1: true PP PP-MS PP.CATPart PP-MS.CATPart PP-MS ASM mark=ASM-PDM\n"
      "A.1/Q.1: true PQ PQ-MS PQ.CATPart PQ-MS.CATPart PQ-MS ASM mark=ASM-PDM\n"
      "B.1: - - - - - - - mark=\n"
      "B.1/R.1: - - - - - - - mark=\n"
      "C.1: true PC PC-MS PC.CATPart PC-MS.CATPart PC-MS ASM mark=ASM-PDM\n",
      AllAttributes());
  EXPECT_EQ(": - - - - - - - mark=\n", Attributes(""));

  // The same run again, P.1 moved meanwhile and C.1's text changed.
  Move("A.1/P.1", 7);
  std::string Changed = FullText("1 0 0 0 0 1 0 0 0 0 1 0 9 9 9 1");
  Changed.replace(Changed.find("OP=PC"), 5, "OP=PC2");
  ASSERT_EQ(S_OK, Pdm("MSP")->SetKdnInfoAttr("KdnMultishapeInfo", Changed.c_str()));
  ASSERT_EQ("ok", Outcome(KDNSyncUtil::SetMultishapeInfo(spRep, &m_spRoot)));
  EXPECT_EQ("A.1/P.1: true PP PP-MS PP.CATPart PP-MS.CATPart PP-MS ASM mark=ASM-PDM\n", Attributes("A.1/P.1"));
  EXPECT_EQ("C.1: true PC2 PC-MS PC.CATPart PC-MS.CATPart PC-MS ASM mark=ASM-PDM\n", Attributes("C.1"));
  EXPECT_NE(std::string::npos, ProductTree().find("P.1 -> PP [CATPart] @(1 0 0 0 1 0 0 0 1 7 0 0)"));
  EXPECT_NE(std::string::npos, ProductTree().find("C.1 -> PC [CATPart] @(1 0 0 0 1 0 0 0 1 5 0 0)"));

  // A new run (the marks cleared) places them again.
  ClearMarks();
  ASSERT_EQ("ok", Outcome(KDNSyncUtil::SetMultishapeInfo(spRep, &m_spRoot)));
  EXPECT_NE(std::string::npos, ProductTree().find("P.1 -> PP [CATPart] @(1 0 0 0 1 0 0 0 1 1 2 3)"));
  EXPECT_NE(std::string::npos, ProductTree().find("C.1 -> PC [CATPart] @(1 0 0 0 1 0 0 0 1 9 9 9)"));
  ClearMarks();
}

// A part without multishape information: success, nothing touched. A part
// whose tree node has no main CATIA file: a plain failure, nothing touched.
TEST_F(MultishapeTest, PdmToCatiaWithoutInformationOrMainFile) {
  const std::string Untouched =
      "A.1: - - - - - - - mark=\nA.1/P.1: - - - - - - - mark=\nA.1/Q.1: - - - - - - - mark=\n"
      "B.1: - - - - - - - mark=\nB.1/R.1: - - - - - - - mark=\nC.1: - - - - - - - mark=\n";
  ASSERT_EQ("ok", Outcome(KDNSyncUtil::SetMultishapeInfo(ShowParts(""), &m_spRoot)));
  EXPECT_EQ(Untouched, AllAttributes());

  LoadPdm("LONE (Assembly, pn=LONE, KdnMultishapeInfo=" + FullText() + ")\n");
  EXPECT_EQ("fail", Outcome(KDNSyncUtil::SetMultishapeInfo(ShowInWindow("LONE"), &m_spRoot)));
  EXPECT_EQ(Untouched, AllAttributes());
}

// What ends the PDM-to-CATIA walk: an information node without "MP" under a
// CATPart (the nodes before it keep what they got), and a session without
// multishape, whose product data refuses the mark at the first instance.
TEST_F(MultishapeTest, PdmToCatiaFailures) {
  const KDNIRepNode_var spRep = ShowParts(MsNode("A.1", "SUBA", ".CATProduct") + "||" +
                                          MsNode("P.1", "PP", ".CATPart", kIdentity, "MP"));
  EXPECT_EQ("HResultFailedERR_1001 spIInfoNode->GetAttr", Outcome(KDNSyncUtil::SetMultishapeInfo(spRep, &m_spRoot)));
  EXPECT_EQ("A.1: true SUBA SUBA-MS SUBA.CATProduct SUBA-MS.CATProduct ASM ASM mark=ASM-PDM\n", Attributes("A.1"));
  EXPECT_EQ("A.1/P.1: true PP - - - - - mark=\n", Attributes("A.1/P.1"));
  ClearMarks();

  Session({{"UseBomPartStructure", "true"}, {"UseMultishape", "false"}});
  g_KDNLoadManager.CleanAllHashtables();
  EXPECT_EQ("HResultFailedERR_1001 spIPsnNode->SetIsMultishapeNode",
            Outcome(KDNSyncUtil::SetMultishapeInfo(ShowParts(FullText()), &m_spRoot)));
  EXPECT_EQ("A.1: - - - - - - - mark=\n", Attributes("A.1"));
}

// CATIA to PDM: of the unmarked instances those whose stored "TM" is not the
// text of their current position get the new text and the mark: the one
// moved in CATIA, and one whose stored text differs only in the eighth digit;
// a marked instance and everything below it is left alone, so a second walk
// of the same run changes nothing more.
TEST_F(MultishapeTest, CatiaToPdmWritesBackEveryPositionWhoseTextChanged) {
  const std::string NearIdentity = "1.00000001 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
  ShowParts(MsNode("A.1", "SUBA", ".CATProduct") + "||" + MsNode("P.1", "PP", ".CATPart", NearIdentity) + "|||" +
            MsNode("A.1", "SUBA", ".CATProduct") + "||" + MsNode("Q.1", "PQ", ".CATPart") + "|||" +
            MsNode("C.1", "PC", ".CATPart", "1 0 0 0 0 1 0 0 0 0 1 0 5 0 0 1"));
  KDNIInfoNode_var spInfo;
  ASSERT_EQ(S_OK, KDNInfoUtil::GetMultishapeInfoDataStructure(KDNIPdmObjNode_var(Pdm("MSP")), &spInfo));
  Move("A.1/Q.1", 2.5);
  const std::string Before = InfoText(spInfo);

  KDNIInfoNode_var spWalked = spInfo;
  ASSERT_EQ("ok", Outcome(KDNSyncUtil::UpdateMultishapeInfoFromPsnTree(KDNIPsnNode_var(m_spRoot), &spWalked,
                                                                       "ASM")));
  EXPECT_EQ("1 0 0 0 0 1 0 0 0 0 1 0 2.5 0 0 1", Trafo(spInfo, "A.1", "Q.1"));
  EXPECT_EQ(kIdentity, Trafo(spInfo, "A.1", "P.1"));
  EXPECT_EQ(kIdentity, Trafo(spInfo, "A.1"));
  EXPECT_EQ("1 0 0 0 0 1 0 0 0 0 1 0 5 0 0 1", Trafo(spInfo, "C.1"));
  EXPECT_EQ(
      "A.1: - - - - - - - mark=\nA.1/P.1: - - - - - - - mark=ASM\nA.1/Q.1: - - - - - - - mark=ASM\n"
      "B.1: - - - - - - - mark=\nB.1/R.1: - - - - - - - mark=\nC.1: - - - - - - - mark=\n",
      AllAttributes());
  // The structure's text differs from before in the "TM" of P.1 and Q.1 only.
  std::string Expected = Before;
  const std::string OldNear = "TM=" + NearIdentity;
  const size_t iNear = Expected.find(OldNear, Expected.find("IN=P.1"));
  ASSERT_NE(std::string::npos, iNear) << Before;
  Expected.replace(iNear, OldNear.size(), std::string("TM=") + kIdentity);
  const std::string OldTrafo = std::string("TM=") + kIdentity;
  const size_t iAt = Expected.find(OldTrafo, Expected.find("IN=Q.1"));
  ASSERT_NE(std::string::npos, iAt) << Before;
  Expected.replace(iAt, OldTrafo.size(), "TM=1 0 0 0 0 1 0 0 0 0 1 0 2.5 0 0 1");
  EXPECT_EQ(Expected, InfoText(spInfo));

  // A second walk of the run: Q.1 is marked, so a further move stays out.
  Move("A.1/Q.1", 7);
  const std::string After = InfoText(spInfo);
  ASSERT_EQ("ok", Outcome(KDNSyncUtil::UpdateMultishapeInfoFromPsnTree(KDNIPsnNode_var(m_spRoot), &spWalked,
                                                                       "ASM")));
  EXPECT_EQ(After, InfoText(spInfo));
  ClearMarks();
}

}  // namespace kdn_sync_multishape_test
