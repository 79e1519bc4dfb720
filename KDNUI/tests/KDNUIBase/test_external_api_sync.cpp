// The batch-mode answers a structure synchronisation of the external API
// hands to the session: one name-value set per record under its key (null
// records skipped, a later record of a key winning), replacing those of an
// earlier call; a call without records keeps them, and a call refused for
// its arguments changes nothing. Asked to, it gives the root the PDM node
// type of its document first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIProduct.h"
#include "CATRawCollPV.h"
#include "KDNErrorUtil.h"
#include "KDNExternalApi.h"
#include "KDNExternalApiTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHtUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNSyncAttributeValues.h"
#include "KDNTestRootProduct.h"
#include "KDNTestSupport.h"

namespace {

KDNSyncAttributeValues SyncRecord(const char* pcKey, const std::vector<std::pair<const char*, const char*>>& iPairs) {
  KDNSyncAttributeValues Record;
  Record.m_usKey = pcKey;
  for (const auto& Pair : iPairs) {
    Record.m_Names.Append(Pair.first);
    Record.m_Values.Append(Pair.second);
  }
  return Record;
}

// The answer the session holds for the key: "name=value" joined by "|",
// "(none)" without one.
std::string SyncAnswer(const char* pcKey) {
  const CATHashTabKDNHashTableNvSetValue* pAnswers = KDNGlobVarsUtil::GetBatchModeHTForSync();
  if (!pAnswers) return "(no answers)";
  const KDNHashTableNvSetValue* pAnswer = KDNHtUtil::GetValue(*pAnswers, pcKey);
  CATError::CATCleanLastError();
  if (!pAnswer) return "(none)";
  CATListValCATUnicodeString Names, Values;
  EXPECT_EQ(S_OK, pAnswer->GetNvSet(&Names, &Values));
  std::string Text;
  for (int i = 1; i <= Names.Size(); i++)
    Text += (i > 1 ? "|" : "") + Names[i].ConvertToStdString() + "=" + Values[i].ConvertToStdString();
  return Text;
}

class ExternalApiSync : public KDNPeerSessionTest {
 protected:
  void SetUp() override {
    ResetSession();
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    kdn_external_api_test::UseTheSitesLoginForm(Xml);
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
    kdn_external_api_test::AcceptLogins(*m_pPeer);
    ASSERT_EQ(S_OK, KDNExternalApi::SetLoginData("demo", "Pw-7c1x", "DB1", "", FALSE));
  }
  void TearDown() override {
    KDNExternalApi::Logout();
    m_pPeer->WaitForRuns();
    KDNGlobVarsUtil::ClearSessionState();
    ResetSession();
  }
  // The call on no product: the answers are handed over before the run,
  // whose outcome does not matter here; its messages are dropped.
  void Synchronize(const std::vector<KDNSyncAttributeValues*>& iRecords) {
    CATRawCollPV AttributeValues;
    for (KDNSyncAttributeValues* pRecord : iRecords) AttributeValues.Append(pRecord);
    CATListValCATUnicodeString Messages;
    KDNErrorUtil::ForgetError(KDNExternalApi::SynchronizeStructure(CATIProduct_var(), AttributeValues, FALSE, &Messages));
  }
};

TEST_F(ExternalApiSync, TheRecordsReplaceTheAnswersAndAnEmptyCallKeepsThem) {
  KDNSyncAttributeValues Washer = SyncRecord("WASHER-122", {{"name", "Washer & <1>"}, {"weight", "2"}});
  KDNSyncAttributeValues Bolt = SyncRecord("BOLT-112", {{"name", "Bolt"}});
  KDNSyncAttributeValues BoltAgain = SyncRecord("BOLT-112", {{"name", "Bolt M8"}});
  Synchronize({&Washer, nullptr, &Bolt, &BoltAgain});
  EXPECT_EQ(SyncAnswer("WASHER-122"), "name=Washer & <1>|weight=2");
  EXPECT_EQ(SyncAnswer("BOLT-112"), "name=Bolt M8");

  // No records: the answers given before stay.
  Synchronize({});
  EXPECT_EQ(SyncAnswer("WASHER-122"), "name=Washer & <1>|weight=2");

  // Refused for its arguments: nothing changes.
  KDNSyncAttributeValues Nut = SyncRecord("NUT-113", {{"name", "Nut"}});
  CATRawCollPV Refused;
  Refused.Append(&Nut);
  EXPECT_NE("ok", kdn_test::Outcome(KDNExternalApi::SynchronizeStructure(CATIProduct_var(), Refused, FALSE, nullptr)));
  CATError::CATCleanLastError();
  EXPECT_EQ(SyncAnswer("NUT-113"), "(none)");

  // Records again: they replace the earlier answers as a whole.
  Synchronize({&Nut});
  EXPECT_EQ(SyncAnswer("NUT-113"), "name=Nut");
  EXPECT_EQ(SyncAnswer("WASHER-122"), "(none)");

  // Names and values that do not pair up: the call fails and the answers
  // stay as they were.
  KDNSyncAttributeValues Odd = SyncRecord("ODD-1", {{"name", "Odd"}});
  Odd.m_Names.Append("second");
  CATRawCollPV Unpaired;
  Unpaired.Append(&Odd);
  CATListValCATUnicodeString Messages;
  EXPECT_NE("ok", kdn_test::Outcome(KDNExternalApi::SynchronizeStructure(CATIProduct_var(), Unpaired, FALSE, &Messages)));
  CATError::CATCleanLastError();
  EXPECT_EQ(SyncAnswer("NUT-113"), "name=Nut");
  EXPECT_EQ(SyncAnswer("ODD-1"), "(none)");
}

// Asked to, the call gives the root its PDM node type before the run: a
// CATPart document's root becomes the session's part class, any other root
// the product class; not asked, the root keeps the type it had.
TEST_F(ExternalApiSync, TheRootGetsThePdmNodeTypeOfItsDocumentWhenAsked) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                   {"CATPartType", "CAD Part"},
                                   {"CATProductType", "CAD Product"},
                                   {"CATDrawingType", "CAD Drawing"}}));
  struct {
    const char* document;
    unsigned char setType;
    const char* type;
  } Cases[] = {
      {"Part", TRUE, "CAD Part"},
      {"Product", TRUE, "CAD Product"},
      {"Part", FALSE, ""},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(std::string(c.document) + (c.setType ? " asked" : " not asked"));
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New(c.document, pDocument));
    const CATIProduct_var spRoot = KDNTestRootProduct(pDocument);
    ASSERT_TRUE(!!spRoot);
    CATRawCollPV NoRecords;
    CATListValCATUnicodeString Messages;
    // The run itself does not matter here.
    KDNErrorUtil::ForgetError(KDNExternalApi::SynchronizeStructure(spRoot, NoRecords, c.setType, &Messages));
    CATUnicodeString usType;
    KDNErrorUtil::ForgetError(g_KDNLoadManager.GetPdmNodeType(spRoot, &usType, FALSE));
    EXPECT_EQ(usType.ConvertToStdString(), c.type);
    KDNErrorUtil::ForgetError(CATDocumentServices::Remove(*pDocument));
  }
}

}  // namespace
