// A revised CATIA file object without a file gets its old revision's file:
// the response read into the session's graph of the node model, the old
// file downloaded when it is missing, uploaded for the new revision, and the
// new revision's file data sent, all through the PDM peer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATMetaClass.h"
#include "KDNCommUtil.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubPdmNodeCont.h"
#include "KDNTestSupport.h"
#include "KDNUserInterfaceUtil.h"

class KDNUserInterfaceUtilTestAccess {
 public:
  static HRESULT CopyFileToNewRevisionIfNecessary(const KDNICommunicationServices_var& spComm,
                                                  const KDNIPdmNode_var& spOld, CATIDOMDocument_var* pspResponse) {
    return KDNUserInterfaceUtil::CopyFileToNewRevisionIfNecessary(spComm, spOld, pspResponse);
  }
};

namespace {

using kdn_response_xml::Entries;

// The session's container of this program: the base library's test support
// stands in for the late type "KDNPdmNodeCont" in every program that links
// it, so the node model's own container cannot be made by name here. This one
// reads the objects of the list element into object nodes of the node model
// (made by name), one per key, a known key's node taking the new element.
class RevisionNodeCont : public KDNStubPdmNodeCont {
  CATDeclareClass;

 public:
  HRESULT UpdatePdmGraph(const CATIDOMDocument_var& spIDOMDocument, CATListValCATBaseUnknown_var* pReadObjectNodes,
                         CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName,
                         CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) override {
    CATIDOMElement_var spRoot;
    if (!spIDOMDocument || FAILED(spIDOMDocument->GetDocumentElement(spRoot))) return E_FAIL;
    return UpdatePdmGraph(spRoot, pReadObjectNodes, pReadRelationNodes, usListElementName,
                          bRelationsInListElementOnly, bRegisterNodes);
  }
  HRESULT UpdatePdmGraph(const CATIDOMElement_var& spIDOMElement, CATListValCATBaseUnknown_var* pReadObjectNodes,
                         CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName,
                         CATBoolean, CATBoolean) override {
    const CATIDOMElement_var spList =
        kdn_test::TagOf(spIDOMElement) == usListElementName.ConvertToStdString()
            ? spIDOMElement
            : kdn_test::Descendant(spIDOMElement, usListElementName.ConvertToChar());
    if (pReadObjectNodes) pReadObjectNodes->RemoveAll();
    if (pReadRelationNodes) pReadRelationNodes->RemoveAll();
    if (!spList) return S_OK;
    for (const CATIDOMElement_var& spObject : kdn_test::ChildElements(spList)) {
      if (kdn_test::TagOf(spObject) != "o") continue;
      std::string Key;
      for (const CATIDOMElement_var& spA : kdn_test::ChildElements(spObject))
        if (kdn_test::AttributeOf(spA, "name") == "id") Key = kdn_test::TextOf(spA);
      CATBaseUnknown_var& spNode = m_Nodes[Key];
      if (!spNode) {
        CATBaseUnknown* pNode = nullptr;
        if (FAILED(::CATInstantiateComponent("KDNPdmObjNode", IID_CATBaseUnknown, reinterpret_cast<void**>(&pNode))))
          return E_FAIL;
        spNode = pNode;
        pNode->Release();
        KDNINodeAttributes_var(spNode)->SetKey(Key.c_str());
      }
      const HRESULT hr = KDNINodeAttributes_var(spNode)->SetXmlElement(spObject);
      if (FAILED(hr)) return hr;
      if (pReadObjectNodes) pReadObjectNodes->Append(spNode);
    }
    return S_OK;
  }
  HRESULT GetPdmNodeByKey(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode,
                          CATBoolean* pbNodeFound) override {
    const auto Found = m_Nodes.find(usKey.ConvertToStdString());
    if (pbNodeFound) *pbNodeFound = Found != m_Nodes.end() ? TRUE : FALSE;
    if (Found != m_Nodes.end() && pspIPdmNode) *pspIPdmNode = Found->second;
    return S_OK;
  }

 private:
  std::map<std::string, CATBaseUnknown_var> m_Nodes;
};
CATImplementClass(RevisionNodeCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmNodeCont, RevisionNodeCont);

class RevisionFileCopy : public KDNPeerSessionTest {
 protected:
  void SetUp() override {
    ResetSession();
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    for (const char* pcClass : {"Part", "CATPart"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass + "\" icon=\"I_Kdn\"/>");
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));

    RevisionNodeCont* pCont = new RevisionNodeCont;
    m_spCont = static_cast<KDNIPdmNodeCont*>(pCont);
    pCont->Release();
    m_pGlobal = KDNGVFakeGlobal::New();
    m_pGlobal->m_spPdmNodeCont = m_spCont;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
    ASSERT_EQ("ok", kdn_test::Outcome(KDNStoreTesterLogin()));
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                     {"CadFileType", "CAD"},
                                     {"CATDesignTableType", "CAD Table"},
                                     {"CATDesignTableFileRelType", "CAD Table File"},
                                     {"CreateThumbnailsFromTypes", "CATPart;CATProduct"},
                                     {"MaxNumberOfNodesPerRequest", "25"},
                                     {"DeleteOrphanFilesAtUpdate", "false"},
                                     {"CATPartType", "CATPart"},
                                     {"CATProductType", "CATProduct"},
                                     {"CATDrawingType", "CATDrawing"}}));
    ASSERT_EQ(S_OK, KDNCommUtil::GetCommComponent(&m_spComm));
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    m_spComm = NULL_var;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    m_spCont = NULL_var;
    ResetSession();
  }

  // A CATIA file object of the file name, with its KdnInfo entries.
  static std::string FileObj(const std::string& iKey, const std::string& iFileName, Entries iInfo = {}) {
    iInfo.push_back({KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), iFileName});
    iInfo.push_back({KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-" + iKey});
    iInfo.push_back({"KdnFileObjectId", "F-" + iKey});
    return kdn_response_xml::ObjectXml(iKey, "CATPart", kdn_response_xml::KdnInfoXml(iInfo));
  }
  static std::string Response(const std::string& iFunction, const std::string& iBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" + iFunction + "\">" + iBody +
           "</function></response>";
  }
  // The old revision, read into the graph as a response would bring it.
  KDNIPdmNode_var OldRevision(const std::string& iXml) {
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(Response("seed", iXml).c_str());
    CATListValCATBaseUnknown_var Read;
    EXPECT_EQ("ok", kdn_test::Outcome(m_spCont->UpdatePdmGraph(spDocument, &Read, nullptr, "function", FALSE, TRUE)));
    return Read.Size() > 0 ? KDNIPdmNode_var(Read[1]) : KDNIPdmNode_var();
  }
  HRESULT Copy(const KDNIPdmNode_var& spOld, const std::string& iReviseResponse) {
    m_spResponse = kdn_test::ParseDocument(iReviseResponse.c_str());
    return KDNUserInterfaceUtilTestAccess::CopyFileToNewRevisionIfNecessary(m_spComm, spOld, &m_spResponse);
  }
  // The programs called, as "action" per call.
  std::vector<std::string> Calls() {
    std::vector<std::string> Actions;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) Actions.push_back(Call.action);
    return Actions;
  }
  std::string ExMapFile(const std::string& iName) const { return m_pPeer->ExchangeFolder() + "/" + iName; }
  static std::string Read(const std::string& iPath) {
    std::ifstream In(iPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  KDNIPdmNode_var Registered(const char* iKey) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, m_spCont->GetPdmNodeByKey(iKey, &spNode, &bFound));
    return spNode;
  }

  KDNIPdmNodeCont_var m_spCont;
  KDNGVFakeGlobal* m_pGlobal = nullptr;
  KDNICommunicationServices_var m_spComm;
  CATIDOMDocument_var m_spResponse;
};

// The old revision's file is not in the exchange folder: it is downloaded,
// uploaded for the new revision, and the new revision's file data are sent;
// the answer of the file-data update reaches the new revision's node, while
// the caller's revise response, which the revise goes on reading, is kept.
TEST_F(RevisionFileCopy, ANewRevisionWithoutFileGetsTheOldFile) {
  const KDNIPdmNode_var spOld = OldRevision(
      FileObj("OLD", "bracket.CATPart", {{"KdnHasFile", "true"}, {"KdnLastUpdate", "2026-01-02T03:04:05"}}));
  ASSERT_TRUE(!!spOld);
  m_pPeer->SetServerFile("bracket.CATPart", "old bytes");
  m_pPeer->SetResponse("UpdatePdmFileData",
                       Response("updatePdmFileData", FileObj("NEW", "bracket.CATPart", {{"KdnHasFile", "true"}})));

  EXPECT_EQ("ok", kdn_test::Outcome(Copy(spOld, Response("revise", FileObj("NEW", "bracket.CATPart",
                                                                              {{"KdnHasFile", "false"}})))));
  EXPECT_EQ(Calls(), std::vector<std::string>({"download", "upload", "UpdatePdmFileData"}));
  EXPECT_EQ("old bytes", Read(ExMapFile("bracket.CATPart")));
  EXPECT_EQ("old bytes", m_pPeer->VaultFile("bracket.CATPart"));
  const auto Journal = m_pPeer->Journal();
  ASSERT_EQ(3u, Journal.size());
  ASSERT_FALSE(Journal[2].requests.empty());
  EXPECT_NE(std::string::npos, Journal[2].requests[0].text.find("NEW"));

  const KDNIPdmNode_var spNew = Registered("NEW");
  ASSERT_TRUE(!!spNew);
  unsigned char bHasFile = FALSE;
  EXPECT_EQ(S_OK, KDNInfoUtil::PdmDocumentHasFile(spNew, &bHasFile));
  EXPECT_TRUE(bHasFile);
  ASSERT_TRUE(!!m_spResponse);
  CATIDOMElement_var spRoot;
  ASSERT_EQ(S_OK, m_spResponse->GetDocumentElement(spRoot));
  const CATIDOMElement_var spFunction = kdn_test::Descendant(spRoot, "function");
  ASSERT_TRUE(!!spFunction);
  EXPECT_EQ("revise", kdn_test::AttributeOf(spFunction, "name"));
}

// Nothing is transferred when the new revision is no CATIA file object or
// already has a file.
TEST_F(RevisionFileCopy, NothingToCopy) {
  const KDNIPdmNode_var spOld = OldRevision(FileObj("OLD", "bracket.CATPart", {{"KdnHasFile", "true"}}));
  struct Row {
    const char* name;
    std::string newRevision;
  } Rows[] = {
      {"a part", kdn_response_xml::ObjectXml("NEWPART", "Part")},
      {"a CATIA file object with a file", FileObj("NEWFILE", "bracket.CATPart", {{"KdnHasFile", "true"}})},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ("ok", kdn_test::Outcome(Copy(spOld, Response("revise", r.newRevision))));
    // Nothing to copy needs no communication services.
    m_spResponse = kdn_test::ParseDocument(Response("revise", r.newRevision).c_str());
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtilTestAccess::CopyFileToNewRevisionIfNecessary(
                        KDNICommunicationServices_var(), spOld, &m_spResponse)));
  }
  EXPECT_TRUE(Calls().empty());
}

TEST_F(RevisionFileCopy, ResponseWithoutObjectsAndMissingArguments) {
  const KDNIPdmNode_var spOld = OldRevision(FileObj("OLD", "bracket.CATPart"));
  EXPECT_EQ(kdn_test::kAssertionFailed + "ReadPdmObjNodes.Size() > 0",
            kdn_test::Outcome(Copy(spOld, Response("revise", ""))));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNodeOnOldRevision",
            kdn_test::ErrorKeyAndFirst(Copy(NULL_var, Response("revise", FileObj("NEW", "b.CATPart")))));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIDOMDocumentOnResponse != NULL",
            kdn_test::Outcome(KDNUserInterfaceUtilTestAccess::CopyFileToNewRevisionIfNecessary(m_spComm, spOld,
                                                                                               nullptr)));
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
