#ifndef KDNGraphExpandTestFixture_h
#define KDNGraphExpandTestFixture_h
// The fixture of the expansion tests: the PDM peer as the SOAP client, a
// schema with the relations the tests expand, the real PDM node container
// made by name and installed as the session's container, the real
// communication component, and a session stored from name-value pairs.
// Helpers write canned answers, seed the graph, open CATIA documents in the
// session, read what the peer received and check the graph's invariants.
//
//   class MyTest : public GraphExpandTest {};
//   TEST_F(MyTest, X) {
//     Session({{"UseBomPartStructure", "true"}});
//     Seed(Obj("P1", "CATProduct"));
//     Answer("Expand", "expand", Obj("C1", "CATPart") + Rel("R1", "P1", "C1"));
//     ... KDNExpandUtil::ExpandRelationOnNode(ObjNode("P1"), Record(), ...) ...
//     Requests("Expand"), CheckInvariants("after"), ...
//   }

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "KDNCommUtil.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandServices.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNModelTestSupport.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_graph_expand_test {

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::Entries;
using kdn_model_pdm_test::KdnInfoXml;

// The relations of the test schema:
//   "CAD Structure" twice: without info ("AsSaved") and with info "Current";
//       CATProduct -> CATPart, relationships "Children" / "Where Used"
//   "Part BOM": Assembly -> Component, left to right only ("Sub Parts")
//   "Part Document": relationships both ways, no left object class
inline kdn_current_schema_test::SchemaXml ExpandSchemaXml(const std::string& iExtra = "") {
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<sessionSettings/>");
  Xml.Add("<partClasses baseClassName=\"Part\">"
          "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
          "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
          "</partClasses>");
  for (const char* pcClass : {"Assembly", "Component", "Document", "CATProduct", "CATPart"})
    Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass + "\" icon=\"I_Kdn\"/>");
  Xml.Add("<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_KdnCad\" createAllowed=\"true\" "
          "expandAllowed=\"true\"><sortAtExpand value=\"true\" refSortAttr=\"item_number\" instSortAttr=\"seq\"/>"
          "<leftObject name=\"CATProduct\"/><rightObject name=\"CATPart\"/>"
          "<leftToRightRelationship name=\"Children\"/><rightToLeftRelationship name=\"Where Used\"/></relation>")
      .Add("<relation name=\"CAD Structure\" displayName=\"CAD Structure (current)\" icon=\"I_KdnCad\" "
           "createAllowed=\"true\" expandAllowed=\"true\" info=\"Current\">"
           "<leftObject name=\"CATProduct\"/><rightObject name=\"CATPart\"/>"
           "<leftToRightRelationship name=\"Children\"/><rightToLeftRelationship name=\"Where Used\"/></relation>")
      .Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnBom\" createAllowed=\"true\" "
           "expandAllowed=\"true\"><leftObject name=\"Assembly\"/><rightObject name=\"Component\"/>"
           "<leftToRightRelationship name=\"Sub Parts\"/></relation>")
      .Add("<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_KdnDoc\" createAllowed=\"true\" "
           "expandAllowed=\"true\"><rightObject name=\"Document\"/>"
           "<leftToRightRelationship name=\"Documents\"/><rightToLeftRelationship name=\"Parts\"/></relation>");
  if (!iExtra.empty()) Xml.Add(iExtra);
  return Xml;
}

// The session every test starts with (a non-BOM session of CATIA files).
inline KDNSessionAttrs BaseSession() { return KDNCatiaFileSessionAttrs(); }

// An object of the answer, with its KdnInfo entries.
inline std::string Obj(const std::string& iKey, const std::string& iClass, const Entries& iInfo = {}) {
  return kdn_model_pdm_test::ObjectXml(iKey, iClass, KdnInfoXml(iInfo));
}
// A relation of the answer: its ends under "Left"/"Right" and under the
// schema's relationship attributes, and a KdnInfo attribute (unless
// bKdnInfo is false).
inline std::string Rel(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                       const std::string& iClass = "CAD Structure", const Entries& iInfo = {}, bool bKdnInfo = true) {
  return kdn_model_pdm_test::RelationXml(iKey, iClass,
                                         AttrXml("itemtype", iClass) + AttrXml("Left", iLeft) +
                                             AttrXml("Right", iRight) + AttrXml("source_id", iLeft) +
                                             AttrXml("related_id", iRight) + (bKdnInfo ? KdnInfoXml(iInfo) : ""));
}
// A whole answer of the request function.
inline std::string Response(const std::string& iFunction, const std::string& iBody, const std::string& iAfter = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" + iFunction + "\">" + iBody +
         "</function>" + iAfter + "</response>";
}

// The request one call of the peer received, read back.
struct SentRequest {
  std::string function;     // the request function
  std::string information;  // its "information" attribute
  std::vector<std::string> objects;  // "key/class" per object
  std::string relation;     // "relation|relationship|expected|info" of the first object
};

class GraphExpandTest : public KDNPeerSessionTest {
 protected:
  void SetUp() override {
    ResetSession();
    LoadSchema(ExpandSchemaXml());
    m_pGlobal = KDNGVInstallRealPdmNodeContainer(m_spCont);
    ASSERT_TRUE(m_pGlobal && !!m_spCont) << "no PDM node container";
    ASSERT_EQ("ok", kdn_test::Outcome(KDNStoreTesterLogin()));
    Session({});
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    CloseDocuments();
    KDNExpandServices::Set(nullptr);
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    m_spCont = NULL_var;
    ResetSession();
  }

  // The base session with these attributes added (or replacing).
  void Session(const KDNSessionAttrs& iMore) {
    KDNSessionAttrs Attrs = BaseSession();
    for (const auto& More : iMore) {
      bool bReplaced = false;
      for (auto& Attr : Attrs)
        if (Attr.first == More.first) Attr.second = More.second, bReplaced = true;
      if (!bReplaced) Attrs.push_back(More);
    }
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }

  // A CATIA document of the file name open in the session, saved in the
  // exchange folder; CloseDocuments removes every one of them.
  void OpenDocument(const std::string& iFileName) {
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    m_OpenDocuments.push_back(pDocument);
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_pPeer->ExchangeFolder() + "/" + iFileName).c_str()));
  }
  void CloseDocuments() {
    for (CATDocument* pDocument : m_OpenDocuments) CATDocumentServices::Remove(*pDocument);
    m_OpenDocuments.clear();
  }

  // The canned answer of the action.
  void Answer(const std::string& iAction, const std::string& iFunction, const std::string& iBody,
              const std::string& iAfter = "") {
    m_pPeer->SetResponse(iAction, Response(iFunction, iBody, iAfter));
  }
  // Reads the objects and relations into the graph as a response would.
  void Seed(const std::string& iBody) {
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(Response("seed", iBody).c_str());
    ASSERT_EQ("ok", kdn_test::Outcome(KDNPdmGraphUtil::UpdatePdmGraph(spDocument, nullptr, nullptr)));
  }

  // The node registered under the key (null when none).
  KDNIPdmNode_var Registered(const std::string& iKey) { return kdn_model_pdm_test::RegisteredIn(m_spCont, iKey); }
  KDNIPdmObjNode_var ObjNode(const std::string& iKey) { return KDNIPdmObjNode_var(Registered(iKey)); }
  // The KdnInfo entry of the registered node ("<missing>" when it has none).
  std::string Entry(const std::string& iKey, const char* iEntry) {
    const KDNIPdmNode_var spIPdmNode = Registered(iKey);
    if (!spIPdmNode) return "<no node>";
    CATUnicodeString usValue;
    CATBoolean bExists = FALSE;
    if (FAILED(spIPdmNode->GetKdnInfoAttr(iEntry, &usValue, FALSE, &bExists, TRUE)) || !bExists) return "<missing>";
    return usValue.ConvertToStdString();
  }
  // The right end of the registered relation ("" when none).
  std::string RightOf(const std::string& iRelationKey) {
    const KDNIPdmRelNode_var spIPdmRelNode(Registered(iRelationKey));
    KDNIPdmObjNode_var spRight;
    if (!spIPdmRelNode || FAILED(spIPdmRelNode->GetRightObject(&spRight))) return "";
    return kdn_model_test::KeyOf(spRight);
  }

  // The schema relation of the class (and info).
  KDNSchemaRelation* Relation(const char* iClass, const char* iInfo = "") {
    KDNSchemaRelation* pRelation = nullptr;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNSchemaUtil::GetSchemaRelationPtr(iClass, &pRelation, iInfo)));
    return pRelation;
  }

  // The requests the peer received for the action, read back.
  std::vector<SentRequest> Requests(const std::string& iAction) {
    std::vector<SentRequest> Sent;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) {
      if (Call.action != iAction || Call.requests.empty()) continue;
      SentRequest Request;
      Request.function = Call.requests[0].function;
      const CATIDOMElement_var spRoot = kdn_test::ParseRoot(Call.requests[0].text.c_str(), false);
      const CATIDOMElement_var spFunction = spRoot ? kdn_test::Descendant(spRoot, "function") : CATIDOMElement_var();
      if (!!spFunction) {
        Request.information = kdn_test::AttributeOf(spFunction, "information");
        for (const CATIDOMElement_var& spObject : kdn_test::ChildElements(spFunction)) {
          if (kdn_test::TagOf(spObject) != "o") continue;
          std::string Key, Class;
          for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spObject)) {
            const std::string Tag = kdn_test::TagOf(spChild), Name = kdn_test::AttributeOf(spChild, "name");
            if (Tag == "a" && Name == "id") Key = kdn_test::TextOf(spChild);
            if (Tag == "a" && Name == "itemtype") Class = kdn_test::TextOf(spChild);
            if (Tag == "r" && Request.relation.empty()) {
              std::string Parts[4];
              const char* Names[4] = {"reltype", "relationship", "ExpectedObjectClass", "AdditionalInfo"};
              for (const CATIDOMElement_var& spA : kdn_test::ChildElements(spChild))
                for (int i = 0; i < 4; i++)
                  if (kdn_test::AttributeOf(spA, "name") == Names[i]) Parts[i] = kdn_test::TextOf(spA);
              Request.relation = Parts[0] + "|" + Parts[1] + "|" + Parts[2] + "|" + Parts[3];
            }
          }
          Request.objects.push_back(Key + "/" + Class);
        }
      }
      Sent.push_back(Request);
    }
    return Sent;
  }
  int CallCount() { return static_cast<int>(m_pPeer->Journal().size()); }

  // Every registered node with its relation ends, as one text: the state
  // that must not change when an expansion is refused or fails early.
  std::string Snapshot(const char* iRelationClass = "CAD Structure") {
    CATListValCATBaseUnknown_var All;
    EXPECT_EQ(S_OK, m_spCont->GetAllPdmNodes(&All));
    std::set<std::string> Lines;
    for (int i = 1; i <= All.Size(); i++) {
      const KDNIPdmNode_var spIPdmNode(All[i]);
      Lines.insert(kdn_model_test::KeyOf(All[i]) + "#" + std::to_string(spIPdmNode->GetActionIndex()) + " L[" +
                   kdn_model_test::LeftKeys(All[i], iRelationClass) + "] R[" +
                   kdn_model_test::RightKeys(All[i], iRelationClass) + "]");
    }
    std::string Text;
    for (const std::string& Line : Lines) Text += Line + "\n";
    return Text;
  }
  // The graph's invariants (kdn_model_pdm_test::CheckGraphInvariants), the
  // objects' lists of iRelationClass checked for ghosts.
  void CheckInvariants(const std::string& iWhere, const char* iRelationClass = "CAD Structure") {
    kdn_model_pdm_test::CheckGraphInvariants(m_spCont, iWhere, iRelationClass);
  }

  KDNIPdmNodeCont_var m_spCont;
  KDNGVFakeGlobal* m_pGlobal = nullptr;
  std::vector<CATDocument*> m_OpenDocuments;
};

// The keys of the nodes, joined by " ".
inline std::string KeysOf(const CATListValCATBaseUnknown_var& Nodes) {
  std::string Text;
  for (int i = 1; i <= Nodes.Size(); i++) Text += (i > 1 ? " " : "") + kdn_model_test::KeyOf(Nodes[i]);
  return Text;
}

}  // namespace kdn_graph_expand_test

#endif
