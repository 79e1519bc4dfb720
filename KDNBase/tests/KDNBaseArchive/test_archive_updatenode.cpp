// Saving and packing the archive of an update node: which product is the
// archive's root, where the archive node comes from, and the failures named
// by their step.

#include <unistd.h>

#include <map>
#include <string>

#include "ArchiveTestSupport.h"
#include "KDNDumpFakes.h"
#include "KDNFakeNodes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNSessionTestSupport.h"

// An archive file node with its KdnInfo entries.
class ArcNodeFakeFile : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  static KDNIPdmNode_var Make(std::map<std::string, std::string> iInfo) {
    ArcNodeFakeFile* pNode = new ArcNodeFakeFile();
    pNode->m_usKey = "A1";
    pNode->m_Info = std::move(iInfo);
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  std::map<std::string, std::string> m_Info;

  // This is the value SetUp stores in the session for RVQArchiveType, so the two strings have to
  // change together.
  HRESULT GetClassName(CATUnicodeString* pusClassName) override {
    *pusClassName = "CAD Archive";
    return S_OK;
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    // A missing entry yields E_FAIL and leaves the output value untouched; pbExists may be null.
    // m_spArchiveNode holds one entry, the structure file name, so a query for another attribute
    // takes this path.
    auto it = m_Info.find(usEntryName.ConvertToStdString());
    if (pbExists) *pbExists = it != m_Info.end() ? TRUE : FALSE;
    if (it == m_Info.end()) return E_FAIL;
    *pusAttrValue = it->second.c_str();
    return S_OK;
  }
  using KDNFakePdmObjNode::GetKdnInfoAttr;
};
CATImplementClass(ArcNodeFakeFile, Implementation, KDNFakePdmObjNode, CATNull);

// A product whose document is a session document and whose link to the PDM
// window names a part number and a CATIA file node.
class ArcNodeFakeProduct : public KDNDumpFakeProduct {
  CATDeclareClass;

 public:
  // The tests give their products the same document, so these differ just in the reference flag,
  // part number and file node. The name of the packed archive then tells which product was taken
  // as the root.
  static CATIProduct_var Make(bool iIsReference, const char* iPartNumber, CATDocument* pDocument,
                              const KDNIPdmNode_var& spFileNode) {
    ArcNodeFakeProduct* pProduct = new ArcNodeFakeProduct();
    pProduct->m_bIsReference = iIsReference;
    pProduct->m_usPartNumber = iPartNumber;
    pProduct->m_pDocument = pDocument;
    pProduct->m_spFileNode = spFileNode;
    return kdn_test::Hold<CATIProduct_var>(static_cast<CATIProduct*>(pProduct));
  }
  KDNIPdmNode_var m_spFileNode;

  // A product without a file node still answers S_OK; its absence shows in pbExists being false
  // and in the null node.
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean) override {
    *pbExists = !!m_spFileNode;
    *pspIPdmNode = m_spFileNode;
    return S_OK;
  }
  // An empty part number is also handed out with S_OK, so rejecting it is left to the caller.
  HRESULT GetCatiaPartNumberForLink(CATUnicodeString* pusPartNumber, CATBoolean, CATBoolean*) override {
    *pusPartNumber = m_usPartNumber;
    return S_OK;
  }
};
CATImplementClass(ArcNodeFakeProduct, Implementation, KDNDumpFakeProduct, CATNull);
CATImplementBOA(CATIProduct, ArcNodeFakeProduct);
CATImplementBOA(KDNIPsnNode, ArcNodeFakeProduct);
// A KDNILinkToKdn handle queried from the product reaches the two overrides above through this
// tie.
CATImplementBOA(KDNILinkToKdn, ArcNodeFakeProduct);
CATImplementBOA(CATILinkableObject, ArcNodeFakeProduct);

namespace archive_updatenode_tests {

using kdn_test::Outcome;

class ArchiveUpdateNode : public ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    // Values set in the shell that runs the tests would otherwise carry into the packing.
    for (const char* Name : {"KDN_PACK_ARCHIVE_CMD", "KDN_PACK_ADD_ARCHIVE_CMD", "KDN_UNPACK_ARCHIVE_CMD",
                             "KDN_PACK_ARCHIVE_MAX_COMMANDLINE"})
      m_Env.Unset(Name);
    KDNGlobVarsUtil::SetUseBatchMode();
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"}, {"RVQArchiveType", "CAD Archive"}}));
    kdn_test::WriteFile(XmapFile("KDNDownloadedFiles.xml"), "<root/>");
    CATDocument* pDocument = nullptr;
    // The new document is saved at once so that it has a file in the exchange folder. Its name
    // ROOT matches none of the part numbers used below, so an archive called FIRST or REF cannot
    // owe its name to the document.
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pDocument));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, XmapFile("ROOT.CATProduct").c_str()));
    m_pDocument = pDocument;
    // STRUCT.xml likewise differs from each part number, which shows that the structure file takes
    // its name from this node.
    m_spArchiveNode = ArcNodeFakeFile::Make(
        {{KDNPdmSessionUtil::GetArchiveContentFileNameAttr().ConvertToStdString(), "STRUCT.xml"}});
  }
  void TearDown() override {
    // The collected messages are fetched and dropped while batch mode is still on.
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ArchiveTest::TearDown();
  }
  // Tests for existence alone, so an archive left by an earlier save in the same test counts too:
  // "FIRST" looks for FIRST.RVQArchive in the exchange folder.
  bool Packed(const char* iPartNumber) const {
    return access(XmapFile(std::string(iPartNumber) + ".RVQArchive").c_str(), F_OK) == 0;
  }

  CATDocument* m_pDocument = nullptr;
  KDNIPdmNode_var m_spArchiveNode;
};

TEST_F(ArchiveUpdateNode, TheOnlyInstanceElseTheReferenceIsTheRootWithItsArchiveNode) {
  const CATIProduct_var spReference = ArcNodeFakeProduct::Make(true, "REF", m_pDocument, m_spArchiveNode);
  const CATIProduct_var spFirst = ArcNodeFakeProduct::Make(false, "FIRST", m_pDocument, m_spArchiveNode);
  const CATIProduct_var spSecond = ArcNodeFakeProduct::Make(false, "SECOND", m_pDocument, m_spArchiveNode);

  // One instance: that instance.
  KDNPsnNodeForUpdate Single{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, Single.SetReferenceNode(spReference));
  ASSERT_EQ(S_OK, Single.AddInstanceNode(spFirst));
  EXPECT_EQ("ok", Outcome(KDNArchiveUtil::SaveAndPackArchive(Single)));
  EXPECT_TRUE(Packed("FIRST"));
  // The reference was set as well, yet the single instance takes precedence over it.
  EXPECT_FALSE(Packed("REF"));
  EXPECT_EQ(0, access(XmapFile("STRUCT.xml").c_str(), F_OK)) << "the structure file named by the archive node";
  unsigned char bRoot = 0;
  CATUnicodeString usArchive;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("FIRST"), &bRoot, &usArchive));
  EXPECT_EQ(1, bRoot);
  EXPECT_EQ("FIRST.RVQArchive", Narrow(usArchive));

  // Several instances: the reference.
  KDNPsnNodeForUpdate Several{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, Several.SetReferenceNode(spReference));
  ASSERT_EQ(S_OK, Several.AddInstanceNode(spFirst));
  ASSERT_EQ(S_OK, Several.AddInstanceNode(spSecond));
  EXPECT_EQ("ok", Outcome(KDNArchiveUtil::SaveAndPackArchive(Several)));
  // REF.RVQArchive was absent after the first save, so this one must have made it.
  EXPECT_TRUE(Packed("REF"));
  // FIRST cannot be checked here, because its archive remains from the first save.
  EXPECT_FALSE(Packed("SECOND"));
}

// Each case gets past the step that stopped the one before: no reference, then a reference without
// a file node, then one with a file node but an empty part number.
TEST_F(ArchiveUpdateNode, FailuresNameTheirStep) {
  const CATIProduct_var spNoFile = ArcNodeFakeProduct::Make(true, "NOFILE", m_pDocument, KDNIPdmNode_var());
  const CATIProduct_var spNoNumber = ArcNodeFakeProduct::Make(true, "", m_pDocument, m_spArchiveNode);

  KDNPsnNodeForUpdate Empty{KDNIPdmUpdCtx_var()};
  EXPECT_EQ("HResultFailedERR_1001 PsnNodeForUpdate.GetReferenceNode",
            Outcome(KDNArchiveUtil::SaveAndPackArchive(Empty)));

  KDNPsnNodeForUpdate NoFile{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, NoFile.SetReferenceNode(spNoFile));
  EXPECT_EQ("HResultFailedERR_1001 PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode",
            Outcome(KDNArchiveUtil::SaveAndPackArchive(NoFile)));

  KDNPsnNodeForUpdate NoNumber{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, NoNumber.SetReferenceNode(spNoNumber));
  EXPECT_EQ(kdn_test::kAssertionFailed + "usPartNumber.GetLengthInChar() > 0",
            Outcome(KDNArchiveUtil::SaveAndPackArchive(NoNumber)));
  // This product does have the archive node naming STRUCT.xml, so the file would exist had the
  // structure been written before the part number was checked.
  EXPECT_NE(0, access(XmapFile("STRUCT.xml").c_str(), F_OK)) << "nothing written";
}

}  // namespace archive_updatenode_tests
