// Multishape information over a stand-in assembly of three levels: PDM to
// CATIA (marks, attributes, which nodes are left alone) and CATIA to PDM
// (positions written back into the multishape data structure).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATDocumentServices.h"
#include "CATIMovable.h"
#include "CATMathTransformation.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncUtil.h"
#include "KDNTestSupport.h"

namespace kdn_sync_multishape_test {

using kdn_psn_fixture::PsnChildNamed;
using kdn_test::Outcome;

const char* const kIdentity = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";

// One information node of the text form: instance name, attributes.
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

// ASM
//   A.1 -> SUBA (CATProduct)      info: A.1
//     P.1 -> PP (CATPart)          info: A.1/P.1
//     Q.1 -> PQ (CATPart)          info: A.1/Q.1
//   B.1 -> SUBB (CATProduct)      no info for B.1 and below
//     R.1 -> PR (CATPart)
//   C.1 -> PC (CATPart)            info: C.1
// and an information node "Ghost.1" that names no instance.
class MultishapeTest : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    PsnNodeTest::SetUp();
    UsePdmClasses();
    m_SchemaXml.Add("<object name=\"CATProduct\" displayName=\"CATProduct\" icon=\"I_KdnDocument\"/>");
    InstallSchema();
    UseSession(true);
    std::filesystem::create_directories(Folder());
    for (const char* pcPart : {"PP", "PQ", "PR", "PC"})
      Write(std::string(pcPart) + ".CATPart", "CATPart", std::string("product\t1\t") + pcPart + "\n");
    Write("SUBA.CATProduct", "CATProduct",
          "product\t1\tSUBA\ninstance\t1\tP.1\tfile\tPP.CATPart\t\ninstance\t1\tQ.1\tfile\tPQ.CATPart\t\n");
    Write("SUBB.CATProduct", "CATProduct", "product\t1\tSUBB\ninstance\t1\tR.1\tfile\tPR.CATPart\t\n");
    Write("ASM.CATProduct", "CATProduct",
          "product\t1\tASM\ninstance\t1\tA.1\tfile\tSUBA.CATProduct\t\n"
          "instance\t1\tB.1\tfile\tSUBB.CATProduct\t\ninstance\t1\tC.1\tfile\tPC.CATPart\t\n");
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::Open((Folder() / "ASM.CATProduct").string().c_str(), pDocument));
    m_spRoot = kdn_psn_fixture::PsnRootOf(pDocument);
    ASSERT_TRUE(!!m_spRoot);
    m_spA1 = PsnChildNamed(m_spRoot, "A.1");
    m_spB1 = PsnChildNamed(m_spRoot, "B.1");
    m_spC1 = PsnChildNamed(m_spRoot, "C.1");
    ASSERT_TRUE(!!m_spA1 && !!m_spB1 && !!m_spC1);
    m_spP1 = PsnChildNamed(m_spA1, "P.1");
    m_spQ1 = PsnChildNamed(m_spA1, "Q.1");
    m_spR1 = PsnChildNamed(m_spB1, "R.1");
    ASSERT_TRUE(!!m_spP1 && !!m_spQ1 && !!m_spR1);
  }

  static void UseSession(bool bMultishape) {
    StoreSession({{"UseBomPartStructure", "true"},
                  {"UseMultishape", bMultishape ? "true" : "false"},
                  {"CATProductType", "CATProduct"},
                  {"CATPartType", "CATPart"}});
  }

  // The root part (with the multishape text) and its CATProduct object.
  void ReadPdmObjects(const std::string& iMultishapeText) {
    ReadIntoGlobalContainer(kdn_model_pdm_test::ObjectXml(
                                "MSP", "Assembly",
                                kdn_model_pdm_test::KdnInfoXml(
                                    {{"CatiaPartNumber", "ASM-PDM"}, {"KdnMultishapeInfo", iMultishapeText}})) +
                            kdn_model_pdm_test::ObjectXml(
                                "MSF", "CATProduct",
                                kdn_model_pdm_test::KdnInfoXml({{"KdnSpecificCadFiles", "PP-MS.CATPart|x"}})));
    m_spPart = KDNIPdmObjNode_var(GlobalPdmNode("MSP"));
    m_spCad = KDNIPdmObjNode_var(GlobalPdmNode("MSF"));
    ASSERT_TRUE(!!m_spPart && !!m_spCad);
    ASSERT_EQ(S_OK, KDNInfoUtil::GetMultishapeInfoDataStructure(m_spPart, &m_spInfo));
  }

  static std::string FullText() {
    return MsNode("A.1", "SUBA", ".CATProduct") + "||" + MsNode("P.1", "PP", ".CATPart") + "|||" +
           MsNode("A.1", "SUBA", ".CATProduct") + "||" + MsNode("Q.1", "PQ", ".CATPart") + "|||" +
           MsNode("C.1", "PC", ".CATPart") + "|||" + MsNode("Ghost.1", "PG", ".CATPart");
  }

  // The PDM-to-CATIA walk from the root, as the multishape command runs it.
  HRESULT WalkToCatia() {
    CATHashTabKDNHashTableStringValue Files(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
    EXPECT_EQ(S_OK, KDNInfoUtil::GetSpecificCadFilesHt(m_spCad, &Files));
    KDNIPsnNode_var spRoot = Psn(m_spRoot);
    const HRESULT hr = KDNSyncUtil::SetMultishapeInfoToPsnTree(spRoot, m_spPart, m_spCad, m_spInfo, Files, &spRoot);
    KDNHashTableUtil::RemoveAll(&Files, TRUE);
    return hr;
  }

  // Per node: the multishape attributes ("-" when absent) and the mark.
  static std::string Attributes(const CATIProduct_var& spProduct) {
    const KDNIPsnNode_var spPsn(spProduct);
    std::string Text;
    for (const char* pcName : {"IsMultishapeNode", "OP", "MP", "OF", "MF", "CorrespondingCadCatiaPartNumber",
                               "ContextPartNumber"}) {
      CATUnicodeString usValue;
      const HRESULT hr = spPsn->GetMultishapeAttr(pcName, &usValue, FALSE);
      Text += (Text.empty() ? "" : " ") + (SUCCEEDED(hr) && usValue.GetLengthInChar() ? kdn_test::Narrow(usValue)
                                                                                       : std::string("-"));
    }
    CATUnicodeString usMark;
    spPsn->MultishapeGetUpdatedInContext(&usMark, FALSE);
    return Text + " mark=" + kdn_test::Narrow(usMark);
  }
  static void Mark(const CATIProduct_var& spProduct, const char* pcContext) {
    ASSERT_EQ(S_OK, KDNIPsnNode_var(spProduct)->MultishapeSetUpdatedInContext(pcContext, FALSE));
  }
  static std::string Position(const CATIProduct_var& spProduct) {
    CATUnicodeString usText;
    const HRESULT hr = KDNPsnTreeUtil::GetTrafoMatrixStringFromPsnNode(spProduct, &usText);
    return SUCCEEDED(hr) ? kdn_test::Narrow(usText) : Outcome(hr);
  }
  // The instance inside its father's reference moved by a translation.
  static void Move(const CATIProduct_var& spFatherRef, const char* pcInstance, double dX) {
    const CATIProduct_var spInstance = PsnChildNamed(spFatherRef, pcInstance);
    const CATIMovable_var spMovable(spInstance);
    ASSERT_TRUE(!!spMovable);
    const double dCoef[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, dX, 0, 0};
    ASSERT_EQ(S_OK, spMovable->SetPosition(CATMathTransformation(dCoef), CATIMovable_var()));
  }
  std::string InfoText() const {
    CATUnicodeString usText;
    EXPECT_EQ(S_OK, m_spInfo->ToString(&usText, 1, ""));
    return kdn_test::Narrow(usText);
  }
  std::string Trafo(const char* pcFirst, const char* pcSecond = nullptr) const {
    KDNIInfoNode_var spNode;
    CATBoolean bExists = FALSE;
    EXPECT_EQ(S_OK, m_spInfo->ChildNodeExists(pcFirst, &bExists, &spNode));
    if (pcSecond && !!spNode) EXPECT_EQ(S_OK, KDNIInfoNode_var(spNode)->ChildNodeExists(pcSecond, &bExists, &spNode));
    CATUnicodeString usTrafo;
    if (!!spNode) spNode->GetAttr("TM", &usTrafo, 0);
    return kdn_test::Narrow(usTrafo);
  }

  CATIProduct_var m_spRoot, m_spA1, m_spB1, m_spC1, m_spP1, m_spQ1, m_spR1;
  KDNIPdmObjNode_var m_spPart, m_spCad;
  KDNIInfoNode_var m_spInfo;

 private:
  void Write(const std::string& iName, const std::string& iType, const std::string& iContent) const {
    std::ofstream(Folder() / iName, std::ios::binary) << "CATStandInDocument\t1\t" << iType << "\n"
                                                      << iContent << "end\n";
  }
};

// Three levels with the information missing for B.1's sub-tree: every
// instance with an information node is marked a multishape node and gets its
// attributes (a CATProduct the root's part number as corresponding CAD part
// number, a CATPart its "MP"; every node the root's context part number);
// B.1, R.1 and the root keep nothing; "Ghost.1" is ignored. Nodes a walk of
// this run placed already keep their position and their mark.
TEST_F(MultishapeTest, PdmToCatiaWritesTheAttributesOfEveryInstanceWithInformation) {
  ReadPdmObjects(FullText());
  for (const CATIProduct_var& spNode : {m_spA1, m_spP1, m_spQ1, m_spC1}) Mark(spNode, "EARLIER");
  Move(m_spRoot, "C.1", 5);

  ASSERT_EQ("ok", Outcome(WalkToCatia()));
  EXPECT_EQ("true SUBA SUBA-MS SUBA.CATProduct SUBA-MS.CATProduct ASM ASM mark=EARLIER", Attributes(m_spA1));
  EXPECT_EQ("true PP PP-MS PP.CATPart PP-MS.CATPart PP-MS ASM mark=EARLIER", Attributes(m_spP1));
  EXPECT_EQ("true PQ PQ-MS PQ.CATPart PQ-MS.CATPart PQ-MS ASM mark=EARLIER", Attributes(m_spQ1));
  EXPECT_EQ("true PC PC-MS PC.CATPart PC-MS.CATPart PC-MS ASM mark=EARLIER", Attributes(m_spC1));
  EXPECT_EQ("- - - - - - - mark=", Attributes(m_spB1));
  EXPECT_EQ("- - - - - - - mark=", Attributes(m_spR1));
  EXPECT_EQ("- - - - - - - mark=", Attributes(m_spRoot));
  EXPECT_EQ("1 0 0 0 0 1 0 0 0 0 1 0 5 0 0 1", Position(m_spC1));
}

// What ends the PDM-to-CATIA walk: an information node without "MP" under a
// CATPart (the nodes before it keep what they got), and a session without
// multishape, whose product data refuses the mark at the first instance.
TEST_F(MultishapeTest, PdmToCatiaFailures) {
  ReadPdmObjects(MsNode("A.1", "SUBA", ".CATProduct") + "||" + MsNode("P.1", "PP", ".CATPart", kIdentity, "MP"));
  Mark(m_spA1, "EARLIER");
  EXPECT_NE("ok", Outcome(WalkToCatia()));
  EXPECT_EQ("true SUBA SUBA-MS SUBA.CATProduct SUBA-MS.CATProduct ASM ASM mark=EARLIER", Attributes(m_spA1));
  EXPECT_EQ("true PP - - - - - mark=", Attributes(m_spP1));

  UseSession(false);
  g_KDNLoadManager.CleanAllHashtables();
  ReadPdmObjects(FullText());
  EXPECT_NE("ok", Outcome(WalkToCatia()));
  EXPECT_EQ("- - - - - - - mark=EARLIER", Attributes(m_spA1));
  EXPECT_EQ("- - - - - - - mark=", Attributes(m_spP1));
}

// CATIA to PDM: of the unmarked instances only the one moved in CATIA gets a
// new "TM" and the mark; a stored position within 1e-7 of the current one
// counts as unchanged; a marked instance and everything below it is left
// alone, so a second walk of the same run changes nothing more.
TEST_F(MultishapeTest, CatiaToPdmWritesBackOnlyTheMovedInstance) {
  const std::string NearIdentity = "1.00000001 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
  ReadPdmObjects(MsNode("A.1", "SUBA", ".CATProduct") + "||" + MsNode("P.1", "PP", ".CATPart", NearIdentity) +
                 "|||" + MsNode("A.1", "SUBA", ".CATProduct") + "||" + MsNode("Q.1", "PQ", ".CATPart") + "|||" +
                 MsNode("C.1", "PC", ".CATPart"));
  Move(m_spA1->GetReferenceProduct(), "Q.1", 2.5);
  const std::string Before = InfoText();

  KDNIInfoNode_var spInfo = m_spInfo;
  ASSERT_EQ("ok", Outcome(KDNSyncUtil::UpdateMultishapeInfoFromPsnTree(Psn(m_spRoot), &spInfo, "ASM")));
  EXPECT_EQ("1 0 0 0 0 1 0 0 0 0 1 0 2.5 0 0 1", Trafo("A.1", "Q.1"));
  EXPECT_EQ(NearIdentity, Trafo("A.1", "P.1"));
  EXPECT_EQ(kIdentity, Trafo("A.1"));
  EXPECT_EQ(kIdentity, Trafo("C.1"));
  EXPECT_EQ("mark=ASM", Attributes(m_spQ1).substr(Attributes(m_spQ1).find("mark=")));
  for (const CATIProduct_var& spNode : {m_spA1, m_spP1, m_spC1})
    EXPECT_EQ("- - - - - - - mark=", Attributes(spNode));
  // The structure's text differs from before in Q.1's "TM" only.
  std::string Expected = Before;
  const std::string OldTrafo = std::string("TM=") + kIdentity;
  const size_t iAt = Expected.find(OldTrafo, Expected.find("IN=Q.1"));
  ASSERT_NE(std::string::npos, iAt) << Before;
  Expected.replace(iAt, OldTrafo.size(), "TM=1 0 0 0 0 1 0 0 0 0 1 0 2.5 0 0 1");
  EXPECT_EQ(Expected, InfoText());

  // A second walk of the run: Q.1 is marked, so a further move stays out.
  Move(m_spA1->GetReferenceProduct(), "Q.1", 7);
  const std::string After = InfoText();
  ASSERT_EQ("ok", Outcome(KDNSyncUtil::UpdateMultishapeInfoFromPsnTree(Psn(m_spRoot), &spInfo, "ASM")));
  EXPECT_EQ(After, InfoText());
}

}  // namespace kdn_sync_multishape_test
