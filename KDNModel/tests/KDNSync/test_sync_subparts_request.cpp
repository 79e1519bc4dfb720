// The sub-part synchronisation of an assembly after its part transaction: the
// children added and deleted since the load, written as one
// "synchronizeSubParts" request, sent through the communication services to
// the PDM peer, the answer applied and the child instance infos recorded
// anew (so that the next synchronisation sends nothing).

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "KDNCommUtil.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNSyncSubPartsMgr.h"
#include "KDNSyncTestFixture.h"
#include "KDNTestSupport.h"

namespace kdn_sync_subparts_request_test {

using kdn_test::Outcome;

// The parts of the assembly as the load registered them: PART-A used once
// through a relation of its own (PartA.1), a deleted instance Gone.1 and the
// sub-assembly's part, which the assembly did not use at load.
const char* const kPdm =
    "ASM (Assembly, pn=ASM, KdnIsEditAllowed=true)\n"
    "PA (Component, pn=PART-A)\n"
    "PB (Component, pn=PART-B)\n"
    "PS (Assembly, pn=SUB)\n"
    "ASM -[BOM:PartA.1 | key=RA1]-> PA\n"
    "ASM -[BOM:Gone.1 | key=RG, @source_type=Assembly, @source_id=ASM]-> PB\n";

// The assembly now: PartA.2 and Sub.1 inserted, Odd.1 a part PDM does not
// know, Gone.1 deleted.
const char* const kCatia =
    "ASM.CATProduct\n"
    "  PartA.1 PART-A.CATPart\n"
    "  PartA.2 PART-A.CATPart at=10 0 0\n"
    "  Sub.1 SUB.CATProduct\n"
    "  Odd.1 ODD.CATPart\n";

class SubPartsRequestTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    Session({{"UseBomPartStructure", "true"}});
  }
  void TearDown() override {
    KDNCommUtil::ReleaseCommComponent();
    SyncTest::TearDown();
  }

  // The PDM side loaded and registered as a load registers it, the CATIA
  // side opened, the children recorded at load (with bRecordedLast after
  // the load emptied its temporary tables, as the load command records
  // them: the mark that they are recorded stays).
  // iLinks: the relation of each instance name the load registered.
  void LoadAssembly(const std::string& iPdm, const std::string& iCatia, const std::vector<std::string>& iRecorded,
                    bool bRecordedLast = false,
                    const std::vector<std::pair<const char*, const char*>>& iLinks = {{"RA1", "PartA.1"},
                                                                                       {"RG", "Gone.1"}}) {
    LoadPdm(iPdm);
    for (const char* pcPart : {"ASM", "PA", "PB", "PS"})
      ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddPartPdmItem(Pdm(pcPart)))) << pcPart;
    for (const auto& Rel : iLinks) {
      const KDNIPdmRelNode_var spRel(Pdm(Rel.first));
      if (!spRel) continue;
      ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddStructurePdmRelation(spRel, "ASM", Rel.second, Rel.second)));
    }
    BuildCatia(iCatia);
    CATListValCATUnicodeString Recorded;
    for (const std::string& Info : iRecorded) Recorded.Append(Info.c_str());
    if (bRecordedLast) ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("ASM", Recorded, TRUE));
    // The load is over.
    if (!bRecordedLast) ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  }

  // The child elements of a request, one line each: action, the key of the
  // part to relate or of the relation to remove, and the instance name an
  // addition carries.
  static std::string Children(const std::string& iRequest) {
    std::string Text;
    const std::regex Child("<(o|r) action=\"(\\w+)\"[^>]*>((?:(?!<(?:o|r) action=)[\\s\\S])*)");
    const std::regex Id("<a name=\"id\">([^<]*)</a>");
    const std::regex Name("<a name=\"CatiaInstanceNames?\">([^<]*)</a>");
    for (auto it = std::sregex_iterator(iRequest.begin(), iRequest.end(), Child); it != std::sregex_iterator(); ++it) {
      const std::string Body = (*it)[3];
      std::smatch m;
      std::string Line = (*it)[2];
      if (std::regex_search(Body, m, Id)) Line += " " + std::string(m[1]);
      if (std::regex_search(Body, m, Name)) Line += " " + std::string(m[1]);
      Text += Line + "\n";
    }
    return Text;
  }

  std::vector<std::string> SentRequests() const {
    std::vector<std::string> Texts;
    for (const KDNPdmPeerJournalEntry& Entry : m_pPeer->Journal())
      if (Entry.action == "SynchronizeSubParts")
        for (const auto& Request : Entry.requests) Texts.push_back(Request.text);
    return Texts;
  }

  static std::string Recorded() {
    CATListValCATUnicodeString Infos;
    KDNErrorUtil::ForgetError(g_KDNLoadManager.GetChildInstanceInfosAtLoad("ASM", &Infos, TRUE, NULL));
    std::string Text;
    for (int i = 1; i <= Infos.Size(); i++) Text += (i > 1 ? " " : "") + kdn_sync_test::Narrow(Infos[i]);
    return Text;
  }
};

// What is added and what is deleted: one more instance of a part the
// assembly holds and a part it did not have are created, the relation of the
// deleted instance is removed, a part PDM does not know is left out; the
// unchanged instance is not sent.
TEST_F(SubPartsRequestTest, TheRequestCreatesTheAddedAndRemovesTheDeletedChildren) {
  ASSERT_NO_FATAL_FAILURE(LoadAssembly(kPdm, kCatia, {"ASM/PartA.1", "ASM/Gone.1"}));
  KDNSyncSubPartsMgr Mgr;
  CATUnicodeString usRequest;
  ASSERT_EQ("ok", Outcome(Mgr.GetSynchronizeSubPartRequestString(m_spRoot, &usRequest)));
  const std::string Request = kdn_sync_test::Narrow(usRequest);
  EXPECT_EQ("create PA PartA.2\ncreate PS Sub.1\ndelete RG\n", Children(Request)) << Request;
  EXPECT_NE(std::string::npos, Request.find("<a name=\"CatiaMatrix41\">10</a>")) << "PartA.2 where it stands";
  EXPECT_TRUE(!!kdn_test::ParseRoot(Request.substr(Request.find("<request")).c_str())) << "well-formed";
}

// Children as recorded, nothing to send; a surplus instance that was
// loaded and has been deleted since is sent on its own, one that is still
// there is not.
TEST_F(SubPartsRequestTest, ADeletedSurplusInstanceAloneIsSent) {
  ASSERT_NO_FATAL_FAILURE(LoadAssembly(kPdm, kCatia, {"ASM/PartA.1", "ASM/PartA.2", "ASM/Sub.1", "ASM/Odd.1"}));
  struct Row {
    const char* what;
    const char* surplus;  // the loaded surplus instance ("" none)
    const char* expected;
  };
  const Row Rows[] = {
      {"nothing changed", "", ""},
      {"a surplus instance still there", "PartA.2", ""},
      {"a deleted surplus instance", "Extra.1", "deleteSurplus {Extra.1}\n"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.what);
    if (*r.surplus) ASSERT_EQ(S_OK, KDNIPsnNode_var(m_spRoot)->AddLoadedSurplusInstanceName(r.surplus));
    CATUnicodeString usRequest;
    ASSERT_EQ("ok", Outcome(KDNSyncSubPartsMgr().GetSynchronizeSubPartRequestString(m_spRoot, &usRequest)));
    const std::string Request = kdn_sync_test::Narrow(usRequest);
    EXPECT_EQ(r.expected, Children(Request)) << Request;
    EXPECT_EQ(*r.expected == 0, Request.empty()) << Request;
  }
}

// A known instance whose relation now leads to another part (the part was
// replaced under the same name) is created anew and its old relation
// removed, so that the structure does not keep both; the assembly's
// document becomes modified.
TEST_F(SubPartsRequestTest, AReplacedPartUnderTheSameNameAlsoRemovesItsOldRelation) {
  std::string Pdm = kPdm;
  Pdm.replace(Pdm.find("ASM -[BOM:PartA.1 | key=RA1]-> PA"), 33,
              "ASM -[BOM:PartA.1 | key=RA1, @source_type=Assembly, @source_id=ASM]-> PB");
  ASSERT_NO_FATAL_FAILURE(LoadAssembly(Pdm, kCatia, {"ASM/PartA.1", "ASM/PartA.2", "ASM/Sub.1"}));
  KDNSyncSubPartsMgr Mgr;
  CATUnicodeString usRequest;
  ASSERT_EQ("ok", Outcome(Mgr.GetSynchronizeSubPartRequestString(m_spRoot, &usRequest)));
  EXPECT_EQ("create PA PartA.1\ndelete RA1\n", Children(kdn_sync_test::Narrow(usRequest)));
  EXPECT_NE(std::string::npos, ProductTree().find("ASM [CATProduct] dirty")) << ProductTree();
}

// The whole synchronisation through the PDM peer: the request is sent once,
// the answer's relations are linked to the new instances and the current
// children recorded, so that the next synchronisation sends nothing. When
// nothing changed nothing is sent at all. The same when the load left its
// mark that the children are recorded.
class SubPartsAnswerTest : public SubPartsRequestTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SubPartsAnswerTest, TheAnswerIsAppliedAndTheNextSynchronisationSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadAssembly(kPdm, kCatia, {"ASM/PartA.1", "ASM/Gone.1"}, GetParam()));
  m_pPeer->SetResponse("SynchronizeSubParts",
                       kdn_sync_test::PdmResponseText(kdn_sync_test::ReadPdmTreeText(
                                                          "ASM (Assembly, pn=ASM)\n"
                                                          "ASM -[BOM:PartA.1 | key=RA1, OrigCatiaInstanceName=PartA.1]-> PA (Component, pn=PART-A)\n"
                                                          "ASM -[BOM:PartA.2 | key=RA2, OrigCatiaInstanceName=PartA.2]-> PA\n"
                                                          "ASM -[BOM:Sub.1 | key=RS, OrigCatiaInstanceName=Sub.1]-> PS (Assembly, pn=SUB)\n"),
                                                      "synchronizeSubParts"));
  KDNSyncSubPartsMgr Mgr;
  ASSERT_EQ("ok", Outcome(Mgr.SynchronizeSubParts(m_spRoot)));
  ASSERT_EQ(1u, SentRequests().size());
  EXPECT_EQ("create PA PartA.2\ncreate PS Sub.1\ndelete RG\n", Children(SentRequests()[0]));
  const std::string Links = Registry();
  EXPECT_NE(std::string::npos, Links.find("PartA.2: rel=RA2")) << Links;
  EXPECT_NE(std::string::npos, Links.find("Sub.1: rel=RS")) << Links;
  EXPECT_EQ("ASM/PartA.1 ASM/PartA.2 ASM/Sub.1 ASM/Odd.1", Recorded());

  ASSERT_EQ("ok", Outcome(KDNSyncSubPartsMgr().SynchronizeSubParts(m_spRoot)));
  EXPECT_EQ(1u, SentRequests().size()) << "nothing left to synchronise";
}

INSTANTIATE_TEST_SUITE_P(RecordedAtLoad, SubPartsAnswerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& iInfo) {
                           return iInfo.param ? std::string("MarkKept") : std::string("MarkCleaned");
                         });

// An answer that cannot be had leaves the recorded children as they were,
// and the server may have carried out the request all the same: the next
// synchronisation asks the server for the assembly's BOM first and sends
// only what it does not hold yet (a name it holds for another child part is
// sent). When it holds everything, nothing is sent, the instances are linked
// to the relations the server made and the current children are recorded,
// so that a third synchronisation neither asks nor sends.
struct LostAnswerCase {
  const char* pcName;
  const char* pcServer;     // the assembly's BOM on the server after the lost answer
  const char* pcSentAgain;  // nullptr: nothing is sent again
};

#define KDN_LOST_RA1 "ASM -[BOM:PartA.1 | key=RA1, OrigCatiaInstanceName=PartA.1]-> PA\n"
#define KDN_LOST_RG \
  "ASM -[BOM:Gone.1 | key=RG, OrigCatiaInstanceName=Gone.1, @source_type=Assembly, @source_id=ASM]-> PB\n"
#define KDN_LOST_RA2 "ASM -[BOM:PartA.2 | key=RA2, OrigCatiaInstanceName=PartA.2]-> PA\n"
#define KDN_LOST_RS "ASM -[BOM:Sub.1 | key=RS, OrigCatiaInstanceName=Sub.1]-> PS\n"

class SubPartsLostAnswerTest : public SubPartsRequestTest, public ::testing::WithParamInterface<LostAnswerCase> {
 protected:
  void SetUp() override {
    SubPartsRequestTest::SetUp();
    UseLeftToRightRelationship("Part BOM", "Sub Parts");
  }
};
void PrintTo(const LostAnswerCase& iCase, std::ostream* pOut) { *pOut << iCase.pcName; }

TEST_P(SubPartsLostAnswerTest, AFailedExchangeKeepsTheRecordedChildrenAndTheServerIsAskedBeforeTheyAreSentAgain) {
  ASSERT_NO_FATAL_FAILURE(LoadAssembly(kPdm, kCatia, {"ASM/PartA.1", "ASM/Gone.1"}));
  m_pPeer->SetControl("[SynchronizeSubParts]\nfault = Server error\n");
  EXPECT_NE("ok", Outcome(KDNSyncSubPartsMgr().SynchronizeSubParts(m_spRoot)));
  EXPECT_EQ("ASM/PartA.1 ASM/Gone.1", Recorded());
  m_pGlobal->m_InfoList.clear();

  m_pPeer->SetResponse("Expand", kdn_sync_test::PdmResponseText(kdn_sync_test::ReadPdmTreeText(
                                     std::string("ASM (Assembly, pn=ASM)\nPA (Component, pn=PART-A)\n"
                                                 "PB (Component, pn=PART-B)\nPS (Assembly, pn=SUB)\n") +
                                     GetParam().pcServer)));
  const std::string Second = Outcome(KDNSyncSubPartsMgr().SynchronizeSubParts(m_spRoot));
  m_pGlobal->m_InfoList.clear();
  const auto Asked = [this]() {
    std::vector<std::string> Texts;
    for (const KDNPdmPeerJournalEntry& Entry : m_pPeer->Journal())
      if (Entry.action == "Expand")
        for (const auto& Request : Entry.requests) Texts.push_back(Request.text);
    return Texts;
  };
  ASSERT_EQ(1u, Asked().size());
  EXPECT_NE(std::string::npos, Asked()[0].find("<function name=\"expand\"")) << Asked()[0];
  EXPECT_NE(std::string::npos, Asked()[0].find("Part BOM")) << Asked()[0];
  const std::vector<std::string> Sent = SentRequests();
  if (GetParam().pcSentAgain) {
    EXPECT_NE("ok", Second);
    ASSERT_EQ(2u, Sent.size());
    EXPECT_EQ(GetParam().pcSentAgain, Children(Sent[1]));
    EXPECT_EQ("ASM/PartA.1 ASM/Gone.1", Recorded());
    return;
  }
  EXPECT_EQ("ok", Second);
  EXPECT_EQ(1u, Sent.size()) << "nothing sent again";
  const std::string Links = Registry();
  EXPECT_NE(std::string::npos, Links.find("PartA.2: rel=RA2")) << Links;
  EXPECT_NE(std::string::npos, Links.find("Sub.1: rel=RS")) << Links;
  EXPECT_EQ("ASM/PartA.1 ASM/PartA.2 ASM/Sub.1 ASM/Odd.1", Recorded());
  ASSERT_EQ("ok", Outcome(KDNSyncSubPartsMgr().SynchronizeSubParts(m_spRoot)));
  EXPECT_EQ(1u, Asked().size()) << "the server is not asked again";
  EXPECT_EQ(1u, SentRequests().size());
}

INSTANTIATE_TEST_SUITE_P(
    ServerState, SubPartsLostAnswerTest,
    ::testing::Values(
        LostAnswerCase{"NothingApplied", KDN_LOST_RA1 KDN_LOST_RG, "create PA PartA.2\ncreate PS Sub.1\ndelete RG\n"},
        LostAnswerCase{"OneCreationApplied", KDN_LOST_RA1 KDN_LOST_RG KDN_LOST_RA2, "create PS Sub.1\ndelete RG\n"},
        LostAnswerCase{"AllApplied", KDN_LOST_RA1 KDN_LOST_RA2 KDN_LOST_RS, nullptr},
        LostAnswerCase{"TheNameHeldForAnotherPart",
                       KDN_LOST_RA1 "ASM -[BOM:PartA.2 | key=RX, OrigCatiaInstanceName=PartA.2]-> PB\n" KDN_LOST_RS,
                       "create PA PartA.2\n"}),
    [](const ::testing::TestParamInfo<LostAnswerCase>& iInfo) { return std::string(iInfo.param.pcName); });

// The same for an instance of a multi-quantity relation: its deletion is
// sent again while the server's relation still holds its name.
class SubPartsLostMultiAnswerTest : public SubPartsLostAnswerTest {};

TEST_P(SubPartsLostMultiAnswerTest, AMultiQuantityDeletionIsSentAgainOnlyWhileTheServerHoldsTheName) {
  const std::string kHead =
      "ASM (Assembly, pn=ASM, KdnIsEditAllowed=true)\nPA (Component, pn=PART-A)\nPB (Component, pn=PART-B)\n"
      "PS (Assembly, pn=SUB)\nASM -[BOM:PartA.1 | key=RM, ";
  const std::string kEnd = ", @source_type=Assembly, @source_id=ASM]-> PA\n";
  ASSERT_NO_FATAL_FAILURE(LoadAssembly(kHead + "CatiaInstanceNames={PartA.1}{PartA.3}, CatiaMatrixIndices={1}{3}" +
                                           kEnd,
                                       "ASM.CATProduct\n  PartA.1 PART-A.CATPart\n", {"ASM/PartA.1", "ASM/PartA.3"},
                                       false, {{"RM", "PartA.1"}, {"RM", "PartA.3"}}));
  m_pPeer->SetControl("[SynchronizeSubParts]\nfault = Server error\n");
  EXPECT_NE("ok", Outcome(KDNSyncSubPartsMgr().SynchronizeSubParts(m_spRoot)));
  m_pGlobal->m_InfoList.clear();
  ASSERT_EQ(1u, SentRequests().size());
  EXPECT_EQ("delete RM {PartA.3}\n", Children(SentRequests()[0]));
  m_pPeer->SetResponse("Expand", kdn_sync_test::PdmResponseText(kdn_sync_test::ReadPdmTreeText(
                                     kHead + GetParam().pcServer + kEnd)));
  const std::string Second = Outcome(KDNSyncSubPartsMgr().SynchronizeSubParts(m_spRoot));
  m_pGlobal->m_InfoList.clear();
  if (GetParam().pcSentAgain) {
    EXPECT_NE("ok", Second);
    ASSERT_EQ(2u, SentRequests().size());
    EXPECT_EQ(GetParam().pcSentAgain, Children(SentRequests()[1]));
    return;
  }
  EXPECT_EQ("ok", Second);
  EXPECT_EQ(1u, SentRequests().size()) << "nothing sent again";
  EXPECT_EQ("ASM/PartA.1", Recorded());
}

INSTANTIATE_TEST_SUITE_P(
    ServerState, SubPartsLostMultiAnswerTest,
    ::testing::Values(LostAnswerCase{"NotApplied", "CatiaInstanceNames={PartA.1}{PartA.3}, CatiaMatrixIndices={1}{3}",
                                     "delete RM {PartA.3}\n"},
                      LostAnswerCase{"Applied", "CatiaInstanceNames={PartA.1}, CatiaMatrixIndices={1}", nullptr}),
    [](const ::testing::TestParamInfo<LostAnswerCase>& iInfo) { return std::string(iInfo.param.pcName); });

#undef KDN_LOST_RA1
#undef KDN_LOST_RG
#undef KDN_LOST_RA2
#undef KDN_LOST_RS

}  // namespace kdn_sync_subparts_request_test
