// Items created from CATIA products and part numbers asked for them, against
// the store-backed PDM peer: the products are real ones of the session, their
// CATIA properties are read as production reads them (CATIA's properties, the
// reference document's file name, the user-defined properties, the load
// registry), travel in the request and reach the store.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDocRoots.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "KDNCommTestSupport.h"
#include "KDNDialogObjContainer.h"
#include "KDNIPsnNode.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::Response;
using kdn_test::Outcome;

const char* const kDemoUser = "demo";
const char* const kDemoPassword = "demo-Passw0rd";  // the demo fixture's test user

class CommProductsStore : public CommTest {
 protected:
  void SetUp() override {
    CommTest::SetUp();
    m_StoreFolder = Peer().PeerFolder() + "/store";
    ASSERT_EQ(0, ::mkdir(m_StoreFolder.c_str(), 0700));
    std::string Output;
    ASSERT_EQ(0, KDNPdmPeerAdmin({"KDNPdmPeer", "admin", Address(), "seed",
                                  kdn_test::SourceDir() + "/KDNPdmPeer/fixtures/demo.xml",
                                  m_StoreFolder + "/KDNSchema.xml"},
                                 Output))
        << Output;
    kdn_current_schema_test::SchemaXml Xml = kdn_comm_test::CommSchema();
    Xml.Replace("https://plm.example.com/Innovator/Server/InnovatorServer.aspx", Address());
    LoadSchema(Xml);
    // The login names the store's database (the peer refuses one it does
    // not have).
    std::string LoginXml = kdn_comm_test::LoginXml(kDemoUser, kDemoPassword);
    const std::string Database = ">DB1<";
    LoginXml.replace(LoginXml.find(Database), Database.size(), ">DemoDB<");
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation(kDemoUser, kDemoPassword, LoginXml.c_str(), "Aras",
                                                                  "DemoDB"));
    ASSERT_EQ("ok", Outcome(Comm()->Login()));
  }
  void TearDown() override {
    for (CATDocument* pDocument : m_Documents) CATDocumentServices::Remove(*pDocument);
    m_Documents.clear();
    CommTest::TearDown();
  }

  std::string Address() const { return "sqlite:" + m_StoreFolder + "/peer.db"; }

  // The root product of a new document of the type, numbered and saved in
  // the exchange folder under the file name.
  CATIProduct_var SavedRoot(const char* iType, const char* iPartNumber, const std::string& iFileName) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New(iType, pDocument));
    if (!pDocument) return CATIProduct_var();
    m_Documents.push_back(pDocument);
    const CATIDocRoots_var spRoots(pDocument);
    CATListValCATBaseUnknown_var* pRoots = !!spRoots ? spRoots->GiveDocRoots() : nullptr;
    CATIProduct_var spRoot;
    if (pRoots && pRoots->Size() >= 1) spRoot = (*pRoots)[1];
    delete pRoots;
    EXPECT_TRUE(!!spRoot);
    if (!spRoot) return spRoot;
    spRoot->SetPartNumber(iPartNumber);
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (ExMap() + "/" + iFileName).c_str()));
    return spRoot;
  }

  // The last request the peer received for the action ("" for none).
  std::string LastRequestOf(const std::string& iAction) const {
    const auto Calls = CallsOf(iAction);
    if (Calls.empty() || Calls.back().requests.empty()) return std::string();
    return Calls.back().requests[0].text;
  }

  std::string m_StoreFolder;
  std::vector<CATDocument*> m_Documents;
};

// A new item from a CATIA part: the request carries the part's properties
// (part number, nomenclature, revision, its document's file name and its
// user-defined properties), the store creates the item with them, and a
// query finds it there.
TEST_F(CommProductsStore, AnItemCreatedFromAProductCarriesItsCatiaProperties) {
  const CATIProduct_var spPart = SavedRoot("Part", "BRACKET-7", "Bracket.CATPart");
  ASSERT_TRUE(!!spPart);
  const CATIPrdProperties_var spProperties(spPart);
  ASSERT_TRUE(!!spProperties);
  spProperties->SetNomenclature("Bracket & Clip");
  spProperties->SetRevision("B");
  spProperties->SetUserProperty("Material", "Steel");

  KDNDialogObjContainer Container;
  Container.SetClass("CAD Part");
  Container.AddStringAttribute("item_number", "BRACKET-7");
  CATIDOMDocument_var spResponse;
  ASSERT_EQ("ok", Outcome(Comm()->CreateItem(Container, &spResponse, spPart, "", nullptr)));

  const std::string Request = LastRequestOf("CreateItem");
  for (const char* pcSent :
       {"<a name=\"CadPartNumber\">BRACKET-7</a>", "<a name=\"CadNomenclature\">Bracket &amp; Clip</a>",
        "<a name=\"CadRevision\">B</a>", "<a name=\"CadFileName\">Bracket.CATPart</a>",
        "<a name=\"CadUDPNames\">{Material}</a>", "<a name=\"CadUDPValues\">{Steel}</a>"})
    EXPECT_NE(Request.find(pcSent), std::string::npos) << pcSent << " not in " << Request;

  // The store holds the new item with the properties as its KdnInfo.
  CATIDOMElement_var spCreated;
  ASSERT_EQ("ok", Outcome(KDNXmlUtil::GetSingleObjectXmlNode(spResponse, &spCreated)));
  const std::string Created = kdn_test::XmlOf(spCreated);
  EXPECT_NE(Created.find("BRACKET-7"), std::string::npos) << Created;
  KDNDialogObjContainer Query;
  Query.SetClass("CAD Part");
  Query.AddStringAttribute("item_number", "BRACKET-7");
  CATIDOMDocument_var spFound;
  ASSERT_EQ("ok", Outcome(Comm()->Query(Query, &spFound, FALSE, "")));
  CATIDOMElement_var spItem;
  ASSERT_EQ("ok", Outcome(KDNXmlUtil::GetSingleObjectXmlNode(spFound, &spItem)));
  const std::string Stored = kdn_test::XmlOf(spItem);
  for (const char* pcStored : {"CadNomenclature\">Bracket &amp; Clip<", "CadFileName\">Bracket.CATPart<",
                               "CadRevision\">B<"})
    EXPECT_NE(Stored.find(pcStored), std::string::npos) << pcStored << " not in " << Stored;
}

// A part number for a new component: the selected product, its parent as
// context and the parent's other child as sibling, each described by the
// properties of the session's products; the store's answer (its proposals
// for the product's class) comes back whole.
TEST_F(CommProductsStore, APartNumberIsAskedForWithTheProductsOfTheSession) {
  const CATIProduct_var spAssembly = SavedRoot("Product", "ASM-1", "Asm.CATProduct");
  ASSERT_TRUE(!!spAssembly);
  const CATIProduct_var spSelected = spAssembly->AddProduct(CATUnicodeString("NEW-COMP"));
  const CATIProduct_var spSibling = spAssembly->AddProduct(CATUnicodeString("OLD-COMP"));
  ASSERT_TRUE(!!spSelected && !!spSibling);
  CATIPrdProperties_var(spAssembly)->SetNomenclature("Frame");
  CATListValCATBaseUnknown_var Siblings;
  Siblings.Append(spSibling);

  CATIDOMDocument_var spResponse;
  ASSERT_EQ("ok", Outcome(Comm()->FetchPartnumberFromServer(KDNIPsnNode_var(spSelected), &spResponse,
                                                            KDNIPsnNode_var(spAssembly), Siblings, FALSE)));
  CATIDOMElement_var spFunction;
  ASSERT_EQ("ok", Outcome(KDNXmlUtil::GetSingleFunctionXmlNode(spResponse, &spFunction)));
  EXPECT_NE(kdn_test::XmlOf(spFunction).find("<Count>"), std::string::npos) << kdn_test::XmlOf(spFunction);

  const std::string Request = LastRequestOf("FetchPartnumber");
  const size_t Context = Request.find("<context>"), Siblings_ = Request.find("<siblings>");
  ASSERT_NE(Context, std::string::npos) << Request;
  ASSERT_NE(Siblings_, std::string::npos) << Request;
  const size_t Selected = Request.find("<a name=\"CadPartNumber\">NEW-COMP</a>");
  const size_t Parent = Request.find("<a name=\"CadPartNumber\">ASM-1</a>");
  const size_t Sibling = Request.find("<a name=\"CadPartNumber\">OLD-COMP</a>");
  EXPECT_LT(Selected, Context) << Request;
  EXPECT_TRUE(Parent > Context && Parent < Siblings_) << Request;
  EXPECT_NE(Request.find("<a name=\"CadNomenclature\">Frame</a>"), std::string::npos) << Request;
  EXPECT_NE(Request.find("<a name=\"CadFileName\">Asm.CATProduct</a>"), std::string::npos) << Request;
  EXPECT_TRUE(Sibling != std::string::npos && Sibling > Siblings_) << Request;
}

}  // namespace
