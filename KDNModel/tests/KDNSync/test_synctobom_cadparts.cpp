// The parts the CATIA files of a window stand for, asked of the server in
// one request through the communication services and the PDM peer: each
// file once, the root's marked "istop" 1 and the others 0 while the request
// is written (and not after it), the answer sorted into the CAD files not to
// be mapped and the part keys of the others.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "KDNCommUtil.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNLoadManager.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncToBom.h"
#include "KDNTestSupport.h"

namespace kdn_synctobom_cadparts_test {

using kdn_test::Outcome;

class SyncToBomCadPartsTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    g_KDNSyncToBom.Clear();
    LoadPdm(
        "FA (CATProduct file ASM.CATProduct, pn=ASM)\n"
        "FP (CATPart file PART-A.CATPart, pn=PART-A)\n"
        "FN (CATPart file NB.CATPart, pn=NB)\n");
    BuildCatia(
        "ASM.CATProduct\n"
        "  PartA.1 PART-A.CATPart\n"
        "  PartA.2 PART-A.CATPart\n"
        "  Nb.1 NB.CATPart\n"
        "  New.1 NEW.CATPart\n");
    for (const auto& Link : std::vector<std::pair<const char*, const char*>>{
             {"FA", "ASM"}, {"FP", "PART-A"}, {"FN", "NB"}})
      ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(Pdm(Link.first), nullptr, Link.second,
                                                                   KDNIPdmNode_var(), nullptr)))
          << Link.first;
    for (const char* pcChild : {"PartA.1", "PartA.2", "Nb.1", "New.1"}) m_Children.Append(CATBaseUnknown_var(Product(pcChild)));
  }
  void TearDown() override {
    g_KDNSyncToBom.Clear();
    KDNCommUtil::ReleaseCommComponent();
    SyncTest::TearDown();
  }
  // The answer's "t" entries, after the PDM objects of the description
  // (none by default).
  void Answer(const std::string& iCadEntries, const std::string& iObjects = "") {
    std::string Xml = kdn_sync_test::PdmResponseText(kdn_sync_test::ReadPdmTreeText(iObjects),
                                                     "syncForBomGetPartsForCadSet");
    Xml.insert(Xml.rfind("</function>"), iCadEntries);
    m_pPeer->SetResponse("SyncForBomGetPartsForCadSet", Xml);
  }
  // The objects of the request in order, each "key:istop".
  std::string Sent() const {
    std::string Text;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) {
      if (Call.action != "SyncForBomGetPartsForCadSet") continue;
      for (const auto& Request : Call.requests) {
        const std::regex Object("<o>((?:(?!</o>)[\\s\\S])*)</o>");
        const std::regex Id("<a name=\"id\">([^<]*)</a>"), IsTop("<a name=\"istop\">([^<]*)</a>");
        for (auto it = std::sregex_iterator(Request.text.begin(), Request.text.end(), Object);
             it != std::sregex_iterator(); ++it) {
          const std::string Body = (*it)[1];
          std::smatch m;
          std::string Entry = std::regex_search(Body, m, Id) ? std::string(m[1]) : "?";
          Entry += ":" + (std::regex_search(Body, m, IsTop) ? std::string(m[1]) : "-");
          Text += (Text.empty() ? "" : " ") + Entry;
        }
      }
    }
    return Text;
  }
  static std::string Parts(CATHashTabKDNHashTableStringListValue& ioTable, const char* iCadKey) {
    KDNHashTableStringListValue Probe(iCadKey);
    KDNHashTableStringListValue* pValue = ioTable.Locate(&Probe);
    if (!pValue) return "none";
    std::string Text;
    const CATListValCATUnicodeString Values = pValue->GetValues();
    for (int i = 1; i <= Values.Size(); i++) Text += (i > 1 ? " " : "") + kdn_sync_test::Narrow(Values[i]);
    return Text;
  }
  static bool HasIsTop(const KDNIPdmNode_var& spNode) {
    CATUnicodeString usValue;
    const HRESULT hr = KDNINodeAttributes_var(spNode)->GetStringAttributeValue("istop", &usValue, FALSE, FALSE);
    CATError::CATCleanLastError();
    return SUCCEEDED(hr);
  }

  CATListValCATBaseUnknown_var m_Children;
};

// Each file once, the root first; a product whose file PDM does not know is
// not asked about and tells the mapping there are new elements; the answer's
// part keys are kept once each, a file with another "usePart" is not to be
// mapped; no "istop" stays on the nodes; the answer's objects join the
// session's graph.
TEST_F(SyncToBomCadPartsTest, OneRequestForTheWindowAndItsAnswerSorted) {
  Answer("<t cadid=\"FA\" usePart=\"1\"><p partId=\"P-ASM\"/></t>"
         "<t cadid=\"FP\" usePart=\"1\"><p partId=\"P-A\"/><p partId=\"P-A\"/><p partId=\"P-A2\"/></t>"
         "<t cadid=\"FN\" usePart=\"\"/>",
         "P-A2 (Component, pn=PART-A2)\n");
  CATListValCATUnicodeString NonBom;
  CATHashTabKDNHashTableStringListValue Table(KDNHashTableStringListValue::Hash, KDNHashTableStringListValue::Compare,
                                              KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  unsigned char bRootIsMapped = FALSE;
  ASSERT_EQ("ok", Outcome(g_KDNSyncToBom.GetPartsForCADInWindow(m_spRoot, m_Children, &NonBom, &Table, &bRootIsMapped)));
  EXPECT_EQ("FA:1 FP:0 FN:0", Sent());
  EXPECT_TRUE(bRootIsMapped);
  ASSERT_EQ(1, NonBom.Size());
  EXPECT_EQ("FN", kdn_sync_test::Narrow(NonBom[1]));
  EXPECT_EQ("P-ASM", Parts(Table, "FA"));
  EXPECT_EQ("P-A P-A2", Parts(Table, "FP"));
  EXPECT_TRUE(g_KDNSyncToBom.GetNewElementsDetected());
  for (const char* pcKey : {"FA", "FP", "FN"}) EXPECT_FALSE(HasIsTop(Pdm(pcKey))) << pcKey;
  // The answer's objects are in the session's graph, for the BOM children
  // that are fetched by their part keys next.
  EXPECT_TRUE(!!Pdm("P-A2"));
  KDNHashTableUtil::RemoveAll(&Table, 1);
}

// A root file that is not to be mapped leaves the root unmapped, the other
// entries filled all the same.
TEST_F(SyncToBomCadPartsTest, ARootNotToBeMappedIsReported) {
  Answer("<t cadid=\"FA\" usePart=\"0\"/><t cadid=\"FP\" usePart=\"1\"><p partId=\"P-A\"/></t>");
  CATListValCATUnicodeString NonBom;
  CATHashTabKDNHashTableStringListValue Table(KDNHashTableStringListValue::Hash, KDNHashTableStringListValue::Compare,
                                              KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  unsigned char bRootIsMapped = TRUE;
  ASSERT_EQ("ok", Outcome(g_KDNSyncToBom.GetPartsForCADInWindow(m_spRoot, m_Children, &NonBom, &Table, &bRootIsMapped)));
  EXPECT_FALSE(bRootIsMapped);
  EXPECT_EQ("P-A", Parts(Table, "FP"));
  KDNHashTableUtil::RemoveAll(&Table, 1);
}

// A later answer entry of a file replaces its earlier one; what the caller's
// list and table held before stays, the new entries join it.
TEST_F(SyncToBomCadPartsTest, TheAnswerJoinsWhatTheCallerHeldAndALaterEntryOfAFileWins) {
  Answer("<t cadid=\"FP\" usePart=\"1\"><p partId=\"P-OLD\"/></t>"
         "<t cadid=\"FP\" usePart=\"1\"><p partId=\"P-NEW\"/></t>"
         "<t cadid=\"FN\" usePart=\"0\"/><t cadid=\"FA\" usePart=\"1\"/>");
  CATListValCATUnicodeString NonBom;
  NonBom.Append("EARLIER");
  CATHashTabKDNHashTableStringListValue Table(KDNHashTableStringListValue::Hash, KDNHashTableStringListValue::Compare,
                                              KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  KDNHashTableStringListValue* pEarlier = new KDNHashTableStringListValue("FX");
  pEarlier->AppendValue("P-X");
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(pEarlier, &Table, 1, 0));
  unsigned char bRootIsMapped = FALSE;
  ASSERT_EQ("ok", Outcome(g_KDNSyncToBom.GetPartsForCADInWindow(m_spRoot, m_Children, &NonBom, &Table, &bRootIsMapped)));
  EXPECT_TRUE(bRootIsMapped);
  ASSERT_EQ(2, NonBom.Size());
  EXPECT_EQ("EARLIER", kdn_sync_test::Narrow(NonBom[1]));
  EXPECT_EQ("FN", kdn_sync_test::Narrow(NonBom[2]));
  EXPECT_EQ("P-NEW", Parts(Table, "FP"));
  EXPECT_EQ("P-X", Parts(Table, "FX"));
  // A file the server maps onto no part yet: an entry without parts.
  EXPECT_EQ("", Parts(Table, "FA"));
  KDNHashTableUtil::RemoveAll(&Table, 1);
}

// A root whose CATIA file PDM does not know: nothing is asked, the root is
// not mapped and the caller's list and table stay as they were.
TEST_F(SyncToBomCadPartsTest, ARootPdmDoesNotKnowAsksNothing) {
  CATListValCATUnicodeString NonBom;
  CATHashTabKDNHashTableStringListValue Table(KDNHashTableStringListValue::Hash, KDNHashTableStringListValue::Compare,
                                              KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  unsigned char bRootIsMapped = TRUE;
  CATListValCATBaseUnknown_var Children;
  Children.Append(CATBaseUnknown_var(Product("PartA.1")));
  ASSERT_EQ("ok",
            Outcome(g_KDNSyncToBom.GetPartsForCADInWindow(Product("New.1"), Children, &NonBom, &Table, &bRootIsMapped)));
  EXPECT_FALSE(bRootIsMapped);
  EXPECT_EQ("", Sent());
  EXPECT_EQ(0, NonBom.Size());
  EXPECT_EQ(0, Table.Size());
  EXPECT_FALSE(HasIsTop(Pdm("FP")));
}

}  // namespace kdn_synctobom_cadparts_test
