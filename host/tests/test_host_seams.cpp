// After the start-up a session makes (the base library started, the schema
// read, the communication and model libraries loaded through the
// dictionary), no replaceable services table holds a default that fails or
// answers a constant. Every table left lives inside the base library, whose
// own real code is its default; it stays only so that a test can give a fault
// the real code cannot. Start-up must leave each one holding that default.
//
// One row per table: a table added later gets its row here.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CATMetaClass.h"
#include "KDNBaseStartup.h"
#include "KDNCommUtil.h"
#include "KDNExpandServices.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHostTestSupport.h"
#include "KDNICommunicationServices.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"

namespace {

enum SeamState { kDefault, kReplaced };

struct SeamRow {
  const char* pcName;
  const char* pcNote;  // the real code the default calls
  std::function<SeamState()> Probe;
};

// A table kept by pointer ("null restores the default; the table is not
// copied"): whether the installed table is the default, found by putting
// the default in for a moment and the installed table back.
template <class Table>
std::function<SeamState()> ByPointer(const Table& (*Get)(), void (*Set)(const Table*)) {
  return [Get, Set]() {
    const Table* pInstalled = &Get();
    Set(nullptr);
    const Table* pDefault = &Get();
    Set(pInstalled);
    return pInstalled == pDefault ? kDefault : kReplaced;
  };
}

std::vector<SeamRow> SeamRows() {
  return {
      // ---- the request XML, expansion and information utilities ----
      {"KDNExpandServices", "KDNRepTreeUtil's tree growth",
       ByPointer(&KDNExpandServices::Get, &KDNExpandServices::Set)},
      {"KDNExpandUtil::LoadFilesServices",
       "KDNDocUtil::GetDocumentPtrInSession, g_KDNLoadManager.LoadPdmNodeInfos",
       ByPointer(&KDNExpandUtil::LoadFilesServices::Get, &KDNExpandUtil::LoadFilesServices::Set)},
      {"KDNInfoUtil::SetServices", "the relation's placement entries",
       ByPointer(&KDNInfoUtil::GetServices, &KDNInfoUtil::SetServices)},
  };
}

class HostSeams : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& Line : m_Peer.SetupLines()) {
      const size_t Blank = Line.find(' ');
      const std::string Verb = Line.substr(0, Blank), Rest = Line.substr(Blank + 1);
      if (Verb == "schema") m_Env.Set("KDN_SCHEMA_FILE", Rest);
      if (Verb == "set") m_Env.Set(Rest.substr(0, Rest.find(' ')), Rest.substr(Rest.find(' ') + 1));
    }
    // The start-up of a session, as the host makes it.
    KDNGlobVarsUtil::SetUseBatchMode();
    ASSERT_EQ("ok", kdn_test::Outcome(KDNBaseStartup::Initialize()));
    KDNSchema* pSchema = nullptr;
    ASSERT_EQ("ok", kdn_test::Outcome(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema)));
    KDNICommunicationServices_var spComm;
    ASSERT_EQ("ok", kdn_test::Outcome(KDNCommUtil::GetCommComponent(&spComm)));
    KDNIPdmNodeCont_var spCont;
    ASSERT_EQ("ok", kdn_test::Outcome(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont)));
    // The test support of this program stands in for the session's container
    // type: the model library is loaded through the dictionary by a type of
    // its own that nothing here stands in for, as a load's context is made.
    KDNILoadCtx* pILoadCtx = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNContext", IID_KDNILoadCtx, reinterpret_cast<void**>(&pILoadCtx)));
    pILoadCtx->Release();
  }
  void TearDown() override {
    KDNBaseStartup::Shutdown();
    KDNGlobVarsUtil::UnSetUseBatchMode();
  }

  kdn_host_test::CannedPeer m_Peer;
  kdn_test::EnvGuard m_Env;
};

TEST_F(HostSeams, AfterStartUpNoTableHoldsAFailingDefault) {
  for (const SeamRow& Row : SeamRows()) {
    SCOPED_TRACE(Row.pcName);
    EXPECT_EQ(Row.Probe(), kDefault) << "start-up replaced the library's own code (" << Row.pcNote << ")";
  }
}

}  // namespace
