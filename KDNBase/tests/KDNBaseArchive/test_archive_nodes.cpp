// Archive nodes: the file class, and the root and stored file names read
// through the node's structure-file name.

#include <map>

#include "ArchiveTestSupport.h"
#include "KDNILinkToKdn.h"
#include "KDNLinkedProductFake.h"
#include "KDNIPdmNode.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubPdmNodes.h"

namespace {

class ArcTestNode : public KDNStubPdmObjNode {
  CATDeclareClass;

 public:
  // A null iClass is allowed and makes GetClassName fail. The pointer is stored, not the text, so
  // it must outlive the node; the tests pass string literals.
  static KDNIPdmNode_var Make(const char* iClass, std::map<std::string, std::string> iInfo = {}) {
    ArcTestNode* pNode = new ArcTestNode();
    pNode->m_Class = iClass;
    pNode->m_Info = std::move(iInfo);
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  const char* m_Class = nullptr;  // null: the class cannot be had
  std::map<std::string, std::string> m_Info;

  // A missing entry is E_FAIL here even when pbExists is given, but the flag is written before the
  // return. A caller thus sees both the failure and the FALSE flag, while the output text stays
  // unchanged.
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    auto it = m_Info.find(usEntryName.ConvertToStdString());
    if (pbExists) *pbExists = it != m_Info.end();
    if (it == m_Info.end()) return E_FAIL;
    *pusAttrValue = it->second.c_str();
    return S_OK;
  }
  // A null class is a failure, but an empty class name is returned with S_OK.
  // ArchiveNodesByTheirFileClass relies on this difference.
  HRESULT GetClassName(CATUnicodeString* pusClassName) override {
    if (!m_Class) return E_FAIL;
    *pusClassName = m_Class;
    return S_OK;
  }
  using KDNStubPdmObjNode::GetKdnInfoAttr;
};

// A product whose link to the PDM window names its CATIA file node.
class ArcLinkedProduct : public CATIProduct, public KDNILinkToKdn {
  CATDeclareClass;

 public:
  // The cast picks the CATIProduct side of an object that has two interface bases. The handle
  // takes its own reference, so Release gives back the one from new and the returned handle alone
  // keeps the product alive.
  static CATIProduct_var Make(const KDNIPdmNode_var& spFileNode) {
    ArcLinkedProduct* pProduct = new ArcLinkedProduct();
    pProduct->m_spFileNode = spFileNode;
    CATIProduct_var spProduct(static_cast<CATIProduct*>(pProduct));
    pProduct->Release();
    return spProduct;
  }
  KDNIPdmNode_var m_spFileNode;

  CATUnicodeString GetPartNumber() const override { return "PN"; }
  HRESULT GetPrdInstanceName(CATUnicodeString&) const override { return E_FAIL; }
  HRESULT IsReference() const override { return S_OK; }
  // The product is its own reference, in keeping with IsReference returning S_OK.
  CATIProduct_var GetReferenceProduct() override { return CATIProduct_var(static_cast<CATIProduct*>(this)); }
  HRESULT GetShapeRep(CATILinkableObject_var&, const CATUnicodeString&, CATPrdRepType, CATBoolean,
                      CATBoolean) override {
    return E_FAIL;
  }
  // A product without a file node is reported as S_OK with the flag FALSE and a null node, not as
  // an error. Both outputs are written without a check, so the caller must pass both pointers.
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspNode, CATBoolean) override {
    *pbExists = !!m_spFileNode;
    *pspNode = m_spFileNode;
    return S_OK;
  }
  // This and the remaining link methods return E_NOTIMPL, so code that starts to depend on one of
  // them gets a failure instead of a made-up answer.
  HRESULT CorrespondingPdmNodesExist(CATBoolean*, KDNIPdmRelNode_var*, KDNIPdmObjNode_var*,
                                     KDNIPdmObjNode_var*) override {
    return E_NOTIMPL;
  }
  HRESULT GetCatiaPartNumberForLink(CATUnicodeString*, CATBoolean, CATBoolean*) override { return E_NOTIMPL; }
  HRESULT ProdStrucPdmNodeExists(CATBoolean*, KDNIPdmNode_var*, KDNIPdmObjNode_var*) override { return E_NOTIMPL; }
  HRESULT HighlightProdStrucNode(CATBoolean, CATBoolean, CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT HighlightCatiaFileNode(CATBoolean, CATBoolean, CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT FileStrucPdmNodeExists(CATBoolean*, KDNIPdmNode_var*, CATBoolean*) override { return E_NOTIMPL; }
  HRESULT SetCatiaPartNumberForLink(const CATUnicodeString&) override { return E_NOTIMPL; }
};

// A product without a link to the PDM window.
class ArcUnlinkedProduct : public KDNProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber) { return Hold(new ArcUnlinkedProduct(), iPartNumber); }
};

}  // namespace

// ArcUnlinkedProduct is tied to CATIProduct alone, so a query for KDNILinkToKdn finds nothing.
// ArcLinkedProduct below is tied to both interfaces. ProductsByTheirCatiaFileNode needs this
// difference, so a link interface added here would defeat its last part.
CATImplementClass(ArcUnlinkedProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, ArcUnlinkedProduct);
CATImplementClass(ArcLinkedProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, ArcLinkedProduct);
CATImplementBOA(KDNILinkToKdn, ArcLinkedProduct);
CATImplementClass(ArcTestNode, Implementation, CATBaseUnknown, CATNull);
// The node answers under both interfaces, as the tests pass it around as a KDNIPdmNode while its
// class derives from the object node stub.
CATImplementBOA(KDNIPdmObjNode, ArcTestNode);
CATImplementBOA(KDNIPdmNode, ArcTestNode);

namespace {

class ArchiveNodes : public ArchiveTest {
 protected:
  // The session attributes decide which class name means an archive: RVQArchiveType is "CAD
  // Archive", the class the archive nodes below are made with. "CAD Part" is a known class too,
  // but not that of an archive.
  void SetUp() override {
    ArchiveTest::SetUp();
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"}, {"CATPartType", "CAD Part"},
                                     {"RVQArchiveType", "CAD Archive"}}));
  }
  void TearDown() override {
    // The attributes belong to the session and not to the fixture, so they are removed here lest
    // later tests see them.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ArchiveTest::TearDown();
  }
};

TEST_F(ArchiveNodes, ArchiveNodesByTheirFileClass) {
  struct Case {
    const char* what;
    KDNIPdmNode_var node;
    unsigned char expected;
  };
  // A class that cannot be had and a null node are not errors: the call succeeds and answers 0.
  const std::vector<Case> Cases{{"archive class", ArcTestNode::Make("CAD Archive"), 1},
                                {"part class", ArcTestNode::Make("CAD Part"), 0},
                                {"no class", ArcTestNode::Make(nullptr), 0},
                                {"null node", KDNIPdmNode_var(), 0}};
  for (const Case& c : Cases) {
    // 7 is neither answer, so a call that leaves the output unwritten fails the check for 0 as
    // well as the one for 1.
    unsigned char bIs = 7;
    EXPECT_EQ(S_OK, KDNArchiveUtil::IsArchiveNode(c.node, &bIs)) << c.what;
    EXPECT_EQ(c.expected, bIs) << c.what;
  }
  EXPECT_EQ(E_FAIL, KDNArchiveUtil::IsArchiveNode(ArcTestNode::Make("CAD Archive"), nullptr));
  unsigned char bIs = 7;
  // An empty class name, unlike a class that cannot be had, makes the call fail. The error is then
  // dropped, as its text is not checked.
  const HRESULT hr = KDNArchiveUtil::IsArchiveNode(ArcTestNode::Make(""), &bIs);
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
}

TEST_F(ArchiveNodes, RootAndStoredFileNamesComeFromTheStructureFileReadBefore) {
  const KDNIPdmNode_var spNode = ArcTestNode::Make("CAD Archive", {{"ArchiveContentFileName", "ROOT.xml"}});
  // The failing call must clear the output: the text set here has to be "" afterwards, so a caller
  // cannot take an old name for the root.
  CATUnicodeString usRoot = "untouched";
  EXPECT_EQ(E_FAIL, KDNArchiveUtil::GetRootFileName(spNode, &usRoot));  // not read yet
  EXPECT_EQ("", Narrow(usRoot));

  // The root has a file name, part A has one and part B has an empty attribute list. This gives
  // the stored names a normal case and one without a name.
  kdn_test::WriteFile(XmapFile("ROOT.xml"),
                      "<RVQArchive><Root><PartData><AttributeList><Attribute Name=\"FILENAME\">ROOT.CATProduct"
                      "</Attribute></AttributeList></PartData><Children/></Root>"
                      "<Part Id=\"A\"><PartData><AttributeList><Attribute Name=\"FILENAME\">A.CATPart</Attribute>"
                      "</AttributeList></PartData><Children/></Part>"
                      "<Part Id=\"B\"><PartData><AttributeList/></PartData><Children/></Part></RVQArchive>");
  ASSERT_TRUE(g_KDNArchiveManager.Read(XmapFile("ROOT.xml").c_str()));
  EXPECT_EQ(S_OK, KDNArchiveUtil::GetRootFileName(spNode, &usRoot));
  EXPECT_EQ("ROOT.CATProduct", Narrow(usRoot));
  // Names are appended to the list, so "kept" stays in front. Part A adds "A.CATPart" and part B
  // adds an empty text, which keeps one entry per part. The root's ROOT.CATProduct is not among
  // the stored names.
  CATListValCATUnicodeString Names = kdn_test::ListOf({"kept"});
  EXPECT_EQ(S_OK, KDNArchiveUtil::GetStoredArchiveFileNames(spNode, &Names));
  EXPECT_EQ((std::vector<std::string>{"kept", "A.CATPart", ""}), Strings(Names));

  // Without a structure-file name: no root, no stored names.
  const KDNIPdmNode_var spPlain = ArcTestNode::Make("CAD Archive");
  EXPECT_EQ(E_FAIL, KDNArchiveUtil::GetRootFileName(spPlain, &usRoot));
  // The list must be emptied first, since the call appends and the three old entries would hide
  // that it adds nothing. Without a structure-file name this call succeeds, whereas
  // GetRootFileName above fails.
  Names.RemoveAll();
  EXPECT_EQ(S_OK, KDNArchiveUtil::GetStoredArchiveFileNames(spPlain, &Names));
  EXPECT_EQ(0, Names.Size());
  EXPECT_EQ(E_FAIL, KDNArchiveUtil::GetRootFileName(spNode, nullptr));

  // A structure-file name that leads out of the folder is refused, named.
  for (const char* Name : {"../outside/ROOT.xml", ".."}) {
    // The name is refused by both calls, and the text of the first error must contain it. The
    // second error is dropped without a look at its text.
    const KDNIPdmNode_var spHostile = ArcTestNode::Make("CAD Archive", {{"ArchiveContentFileName", Name}});
    HRESULT hr = KDNArchiveUtil::GetRootFileName(spHostile, &usRoot);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_NE(std::string::npos, kdn_test::ErrorTextOf(hr).find(Name)) << Name;
    hr = KDNArchiveUtil::GetStoredArchiveFileNames(spHostile, &Names);
    EXPECT_TRUE(FAILED(hr));
    kdn_test::ForgetError(hr);
  }
}

TEST_F(ArchiveNodes, ProductsByTheirCatiaFileNode) {
  unsigned char bIs = 7;
  // The answer takes two steps: the product's link gives the file node, and the class of that node
  // decides between 1 and 0.
  EXPECT_EQ(S_OK, KDNArchiveUtil::IsPsnNodeArchiveNode(ArcLinkedProduct::Make(ArcTestNode::Make("CAD Archive")), &bIs));
  EXPECT_EQ(1, bIs);
  EXPECT_EQ(S_OK, KDNArchiveUtil::IsPsnNodeArchiveNode(ArcLinkedProduct::Make(ArcTestNode::Make("CAD Part")), &bIs));
  EXPECT_EQ(0, bIs);
  // Set back to 7 because the call before left 0; otherwise the check after the failure could not
  // tell a written 0 from an old one.
  bIs = 7;
  EXPECT_EQ(E_FAIL, KDNArchiveUtil::IsPsnNodeArchiveNode(ArcLinkedProduct::Make(KDNIPdmNode_var()), &bIs));
  EXPECT_EQ(0, bIs);
  // A product without a link to the PDM window.
  const HRESULT hr = KDNArchiveUtil::IsPsnNodeArchiveNode(ArcUnlinkedProduct::Make("PN"), &bIs);
  // The failure is recognised by the name in its error text, which sets a product without the link
  // interface apart from a linked product without a file node, a plain E_FAIL.
  EXPECT_NE(std::string::npos, kdn_test::ErrorTextOf(hr).find("spILinkToKdnOnPsnNode"));
  EXPECT_EQ(E_FAIL, KDNArchiveUtil::IsPsnNodeArchiveNode(ArcLinkedProduct::Make(KDNIPdmNode_var()), nullptr));
}

}  // namespace
