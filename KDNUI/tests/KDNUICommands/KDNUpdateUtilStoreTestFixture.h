#ifndef KDNUpdateUtilStoreTestFixture_h
#define KDNUpdateUtilStoreTestFixture_h
// The update utilities against the PDM peer answering from its store: a
// store seeded with the CATIA file classes of the session (CATPart,
// CATProduct, CATDrawing, the design-table class "CAD Table" and its relation
// class "CAD Table File") and the fixture's items, the session's server
// address aimed at it, readers of what the store holds and of the calls.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CATSystemTestSupport.h"
#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerStore.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNUpdateUtilTestFixture.h"

// A CATIA file object as the server answers it.
inline std::string KDNUpdateUtilFileObjectXml(const std::string& iKey, const std::string& iClass,
                                              const std::string& iFileName) {
  const size_t Dot = iFileName.rfind('.');
  return kdn_response_xml::ObjectXml(iKey, iClass,
                                     kdn_response_xml::KdnInfoXml({{"CatiaFileName", iFileName},
                                                                   {"KdnPdmFileObjInfo", iFileName.substr(0, Dot) + "/" + iClass},
                                                                   {"KdnIsEditAllowed", "true"},
                                                                   {"KdnHasFile", "true"}}));
}

// Objects and relations read into the session's graph as a response brings
// them.
inline CATListValCATBaseUnknown_var KDNUpdateUtilSeed(const KDNIPdmNodeCont_var& spCont, const std::string& iBody) {
  CATIDOMDocument_var spDocument = kdn_test::ParseDocument(
      ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" + iBody +
       "</function></response>")
          .c_str());
  CATListValCATBaseUnknown_var Read;
  EXPECT_EQ("ok", kdn_test::Outcome(spCont->UpdatePdmGraph(spDocument, &Read, nullptr, "function", FALSE, TRUE)));
  return Read;
}

// The session of the update-utility fixtures (KDNLoadCmdPeerTest's) with
// these attributes added.
inline HRESULT KDNUpdateUtilStoreSession(const KDNSessionAttrs& iExtra) {
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  KDNSessionAttrs Attrs = KDNCatiaFileSessionAttrs();
  for (const auto& Attr : KDNSessionAttrs{{"CatiaFileType", "CAD"},
                                          {"CadFileType", "CAD"},
                                          {"CreateThumbnailsFromTypes", "CATPart;CATProduct"},
                                          {"MaxNumberOfNodesPerRequest", "25"},
                                          {"CATDesignTableType", "CAD Table"},
                                          {"CATProcessType", "CATProcess"},
                                          {"CatalogType", "CAD Catalog"},
                                          {"CATDesignTableFileRelType", "CAD Table File"}})
    Attrs.push_back(Attr);
  for (const auto& Attr : iExtra) Attrs.push_back(Attr);
  return KDNStoreSession(Attrs);
}

class KDNUpdateUtilStoreTest : public KDNUpdateUtilPeerTest {
 protected:
  void SetUp() override {
    m_StoreFolder = m_pPeer->PeerFolder() + "/store";
    ASSERT_EQ(0, ::mkdir(m_StoreFolder.c_str(), 0700));
    const std::string Fixture = m_StoreFolder + "/fixture.xml";
    std::ofstream(Fixture)
        << "<fixture name=\"update\" system=\"Aras\" customization=\"Std\">"
           "<names key=\"id\" class=\"itemtype\" relation=\"reltype\" relationship=\"relationship\" "
           "left=\"source_id\" right=\"related_id\" leftClass=\"source_type\" rightClass=\"related_type\"/>"
           "<login passwordEncryption=\"\" sessionMinutes=\"480\"/><query wildcard=\"*\"/>"
           "<programs soapEnvVar=\"KDN_TEST_SOAP_CLIENT\" fileEnvVar=\"KDN_TEST_FILE_CLIENT\"/>"
           "<user name=\"tester\" password=\"Pw-7c1x\"/><database name=\"DB1\"/>"
           "<objectClass name=\"CATPart\" fileType=\"CATPart\"/><objectClass name=\"CATProduct\" fileType=\"CATProduct\"/>"
           "<objectClass name=\"CATDrawing\" fileType=\"CATDrawing\"/><objectClass name=\"CAD Table\" fileType=\"xls\"/>"
           "<relationClass name=\"CAD Table File\" left=\"CATDrawing\" right=\"CAD Table\"/>"
        << StoreItems() << "</fixture>";
    std::string Output;
    ASSERT_EQ(0, KDNPdmPeerAdmin({"KDNPdmPeer", "admin", Address(), "seed", Fixture, m_StoreFolder + "/KDNSchema.xml"},
                                 Output))
        << Output;
    m_pAddress = std::make_unique<cat_test::ScopedEnv>("KDN_SOAP_TARGET_URL", Address());
    ASSERT_NO_FATAL_FAILURE(KDNUpdateUtilPeerTest::SetUp());
    ASSERT_EQ(S_OK, KDNUpdateUtilStoreSession({}));
  }
  void TearDown() override {
    KDNUpdateUtilPeerTest::TearDown();
    m_pAddress.reset();
  }
  // The <item> and <relation> elements of the store.
  virtual std::string StoreItems() const { return ""; }

  std::string Address() const { return "sqlite:" + m_StoreFolder + "/peer.db"; }
  // One text per row of the query (its iColumns columns joined by "|").
  std::vector<std::string> Stored(const std::string& iSql, int iColumns = 1) const {
    KDNPdmPeerSqlDatabase Database;
    std::string Problem;
    EXPECT_TRUE(Database.Open(m_StoreFolder + "/peer.db", false, 20000, Problem)) << Problem;
    KDNPdmPeerSqlStatement Query(Database, iSql.c_str());
    std::vector<std::string> Rows;
    while (Query.Step()) {
      std::string Row;
      for (int i = 0; i < iColumns; i++) Row += (i ? "|" : "") + Query.Text(i);
      Rows.push_back(Row);
    }
    return Rows;
  }
  // The actions of the peer's SOAP calls, in order.
  std::vector<std::string> Calls() const {
    std::vector<std::string> Actions;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.program == "soap") Actions.push_back(Call.action);
    return Actions;
  }
  std::string m_StoreFolder;
  std::unique_ptr<cat_test::ScopedEnv> m_pAddress;
};

#endif
