#ifndef KDNUIUtilsPeerTest_h
#define KDNUIUtilsPeerTest_h
// The start of the utilities' tests against the PDM peer and the node
// model: a schema with the object classes "Part" and "CATPart" and the
// relation class "Part BOM", the session's PDM node container of the node
// model, a logged-in session naming the CATIA file classes, and the answers
// the tests hand the peer.

#include <string>
#include <vector>

#include "CATCommandSelector.h"
#include "CATMetaClass.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNIPdmNodeCont.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNUserInterfaceUtil.h"

class KDNUIUtilsPeerTest : public KDNPeerSessionTest {
 protected:
  void SetUp() override {
    ResetSession();
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    for (const char* pcClass : {"Part", "CATPart"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass + "\" icon=\"I_Kdn\"/>");
    Xml.Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
            "expandAllowed=\"true\"/>");
    if (!ExtraSchemaXml().empty()) Xml.Add(ExtraSchemaXml());
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
    KDNIPdmNodeCont* pCont = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont, reinterpret_cast<void**>(&pCont)));
    m_spCont = pCont;
    pCont->Release();
    ASSERT_EQ("ok", kdn_test::Outcome(KDNStoreTesterLogin()));
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                     {"CadFileType", "CAD"},
                                     {"CATPartType", "CATPart"},
                                     {"CATProductType", "CATProduct"},
                                     {"CATDrawingType", "CATDrawing"},
                                     {"CatiaDocStructRelType", "CAD Structure"},
                                     {"CadDocStructMainClass", "CAD Structure"}}));
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    KDNUserInterfaceUtil::DeleteQueryDialog();
    CATCommandSelector::DestroyPending();
    if (!!m_spCont) m_spCont->Cleanup();
    m_spCont = NULL_var;
    ResetSession();
  }

  // More schema elements of a fixture.
  virtual std::string ExtraSchemaXml() const { return ""; }

  static std::string Response(const std::string& iFunction, const std::string& iBody, const std::string& iAfter = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" + iFunction + "\">" + iBody +
           "</function>" + iAfter + "</response>";
  }
  static std::string Part(const std::string& iKey, const std::string& iVersion = "1") {
    return kdn_response_xml::ObjectXml(iKey, "Part", kdn_response_xml::KdnInfoXml({{"KdnVersion", iVersion}}));
  }
  // A "Part BOM" relation from iLeft to iRight.
  static std::string Bom(const std::string& iKey, const std::string& iLeft, const std::string& iRight) {
    return kdn_response_xml::RelationXml(iKey, "Part BOM",
                                         kdn_response_xml::AttrXml("itemtype", "Part BOM") +
                                             kdn_response_xml::AttrXml("source_id", iLeft) +
                                             kdn_response_xml::AttrXml("related_id", iRight));
  }
  // The actions of the peer's calls, in order.
  std::vector<std::string> Calls() {
    std::vector<std::string> Actions;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) Actions.push_back(Call.action);
    return Actions;
  }

  KDNIPdmNodeCont_var m_spCont;
};

#endif
