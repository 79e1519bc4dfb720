#ifndef KDNPeerSessionTestSupport_h
#define KDNPeerSessionTestSupport_h
// The start of a fixture whose tests run against the PDM peer: the schema's
// guard and the peer (made in that order, ended in the other), the schema
// loaded with the peer's exchange folder, and the reset to no session.
//
//   class MyTest : public KDNPeerSessionTest {
//     void SetUp() override {
//       ResetSession();
//       ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
//       ASSERT_EQ("ok", kdn_test::Outcome(KDNStoreTesterLogin()));
//       ...
//     }
//     void TearDown() override { m_pPeer->WaitForRuns(); ...; ResetSession(); }
//   };

#include <gtest/gtest.h>

#include <memory>

#include "KDNCurrentSchemaTestSupport.h"
#include "KDNFileSessionTestSupport.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNSessionTestSupport.h"

class KDNPeerSessionTest : public ::testing::Test {
 protected:
  // The schema's guard first: the peer names its programs in the
  // environment the schema reads.
  KDNPeerSessionTest()
      : m_pSchema(std::make_unique<kdn_current_schema_test::CurrentSchema>()),
        m_pPeer(std::make_unique<kdn_peer_test::PdmPeer>()) {}
  ~KDNPeerSessionTest() override {
    m_pPeer.reset();
    m_pSchema.reset();
  }

  // No session: no attributes, no login data, not logged in, no batch mode.
  static void ResetSession() { KDNClearTestSession(); }

  // Makes the schema current, its exchange folder the peer's (a failing
  // read is a fatal failure).
  void LoadSchema(kdn_current_schema_test::SchemaXml iXml) {
    iXml.Replace("/tmp/kdn-minimal-xmap", m_pPeer->ExchangeFolder());
    const HRESULT hr = m_pSchema->Install(iXml);
    ASSERT_TRUE(SUCCEEDED(hr)) << "the schema did not load: " << m_pSchema->LastError();
  }

  std::unique_ptr<kdn_current_schema_test::CurrentSchema> m_pSchema;
  std::unique_ptr<kdn_peer_test::PdmPeer> m_pPeer;
};

#endif
