// Archives in the product structure of the session: archive roots and their
// content, saving an archive's documents and packing it for an update, the
// dirty test, and the archives of a load unpacked before opening.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "ArchiveTestSupport.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATSettingRepository.h"
#include "KDNFakeNodes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"

namespace archive_update_tests {

// A PDM file node of a class, with its KdnInfo entries.
class ArcUpdNode : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  static KDNIPdmNode_var Make(const char* iClass, std::map<std::string, std::string> iInfo) {
    ArcUpdNode* pNode = new ArcUpdNode();
    pNode->m_usKey = "K1";
    pNode->m_Class = iClass;
    pNode->m_Info = std::move(iInfo);
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  std::string m_Class;
  std::map<std::string, std::string> m_Info;

  HRESULT GetClassName(CATUnicodeString* pusClassName) override {
    *pusClassName = m_Class.c_str();
    return m_Class.empty() ? E_FAIL : S_OK;
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    auto it = m_Info.find(usEntryName.ConvertToStdString());
    if (pbExists) *pbExists = it != m_Info.end() ? TRUE : FALSE;
    if (it == m_Info.end()) return E_FAIL;
    *pusAttrValue = it->second.c_str();
    return S_OK;
  }
  using KDNFakePdmObjNode::GetKdnInfoAttr;
};
CATImplementClass(ArcUpdNode, Implementation, KDNFakePdmObjNode, CATNull);

// The link of the session's products to the PDM window, as the tests set it:
// the CATIA file node and the part number of the link.
class ArcUpdLink : public KDNILinkToKdn {
  CATDeclareClass;

 public:
  static ArcUpdLink* Of(const CATIProduct_var& spProduct) {
    KDNILinkToKdn_var spLink(spProduct);
    return dynamic_cast<ArcUpdLink*>(static_cast<KDNILinkToKdn*>(spLink));
  }
  KDNIPdmNode_var m_spFileNode;
  CATUnicodeString m_usPartNumber;

  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspNode, CATBoolean) override {
    *pbExists = !!m_spFileNode;
    *pspNode = m_spFileNode;
    return S_OK;
  }
  HRESULT GetCatiaPartNumberForLink(CATUnicodeString* pusPartNumber, CATBoolean, CATBoolean*) override {
    *pusPartNumber = m_usPartNumber;
    return S_OK;
  }
  HRESULT CorrespondingPdmNodesExist(CATBoolean*, KDNIPdmRelNode_var*, KDNIPdmObjNode_var*,
                                     KDNIPdmObjNode_var*) override {
    return E_NOTIMPL;
  }
  HRESULT ProdStrucPdmNodeExists(CATBoolean*, KDNIPdmNode_var*, KDNIPdmObjNode_var*) override { return E_NOTIMPL; }
  HRESULT HighlightProdStrucNode(CATBoolean, CATBoolean, CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT HighlightCatiaFileNode(CATBoolean, CATBoolean, CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT FileStrucPdmNodeExists(CATBoolean*, KDNIPdmNode_var*, CATBoolean*) override { return E_NOTIMPL; }
  HRESULT SetCatiaPartNumberForLink(const CATUnicodeString&) override { return E_NOTIMPL; }
};
CATImplementClass(ArcUpdLink, DataExtension, CATBaseUnknown, ASMPRODUCT);
CATImplementBOA(KDNILinkToKdn, ArcUpdLink);

const std::vector<double> kAt0{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
const std::vector<double> kAt5{1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0};

class ArchiveUpdate : public ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    for (const char* Name : {"KDN_PACK_ARCHIVE_CMD", "KDN_PACK_ADD_ARCHIVE_CMD", "KDN_UNPACK_ARCHIVE_CMD",
                             "KDN_PACK_ARCHIVE_MAX_COMMANDLINE"})
      m_Env.Unset(Name);
    KDNGlobVarsUtil::SetUseBatchMode();
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"}, {"CATPartType", "CAD Part"},
                                     {"RVQArchiveType", "CAD Archive"}}));
    kdn_test::WriteFile(XmapFile("KDNDownloadedFiles.xml"), "<root/>");
  }
  void TearDown() override {
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ArchiveTest::TearDown();
  }
  // An archive file node named for the archive and its structure file.
  KDNIPdmNode_var ArchiveNode(const std::string& iArchive, const std::string& iStructure) const {
    return ArcUpdNode::Make("CAD Archive",
                            {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), iArchive},
                             {KDNPdmSessionUtil::GetArchiveContentFileNameAttr().ConvertToStdString(), iStructure}});
  }
  // ROOT (in the exchange folder) holding the part P twice (its document in
  // the exchange folder too) and the part E (its document elsewhere); the
  // root's link names the part number ROOT.
  void MakeStructure() {
    m_spPart = ArcNewReference("Part", "P", XmapFile("P.CATPart"));
    m_spElsewhere = ArcNewReference("Part", "E", m_Outside + "/E.CATPart");
    m_spRoot = ArcNewReference("Product", "ROOT", XmapFile("ROOT.CATProduct"));
    m_spFirst = ArcPlace(m_spRoot, m_spPart, kAt0);
    ArcPlace(m_spRoot, m_spPart, kAt5);
    ArcPlace(m_spRoot, m_spElsewhere, kAt5);
    ArcUpdLink::Of(m_spRoot)->m_usPartNumber = "ROOT";
  }
  unsigned char Dirty() {
    unsigned char bDirty = 7;
    EXPECT_EQ(S_OK, KDNArchiveUtil::IsArchiveDirty(m_spRoot, &bDirty));
    return bDirty;
  }
  // Sets the file's modification time one nanosecond on: a change within the
  // same second.
  void Touch(const std::string& iPath) {
    struct stat Status;
    ASSERT_EQ(0, stat(iPath.c_str(), &Status));
    struct timespec Times[2] = {{0, UTIME_OMIT}, Status.st_mtim};
    Times[1].tv_nsec = (Times[1].tv_nsec + 1) % 1000000000;
    ASSERT_EQ(0, utimensat(AT_FDCWD, iPath.c_str(), Times, 0));
  }

  CATIProduct_var m_spPart, m_spElsewhere, m_spRoot, m_spFirst;
};

TEST_F(ArchiveUpdate, ArchiveRootsAndTheirContent) {
  MakeStructure();
  kdn_test::WriteFile(XmapFile("ROOT.xml"),
                      "<RVQArchive><Root><PartData><AttributeList><Attribute Name=\"FILENAME\">ROOT.CATProduct"
                      "</Attribute></AttributeList></PartData><Children/></Root></RVQArchive>");
  kdn_test::WriteFile(XmapFile("root.xml"),
                      "<RVQArchive><Root><PartData><AttributeList><Attribute Name=\"FILENAME\">root.CATProduct"
                      "</Attribute></AttributeList></PartData><Children/></Root></RVQArchive>");
  ASSERT_TRUE(g_KDNArchiveManager.Read(XmapFile("ROOT.xml").c_str()));
  ASSERT_TRUE(g_KDNArchiveManager.Read(XmapFile("root.xml").c_str()));

  struct Case {
    const char* what;
    KDNIPdmNode_var node;
    unsigned char root;
  };
  const std::vector<Case> Cases{
      {"archive whose root file is the root's", ArchiveNode("ROOT.RVQArchive", "ROOT.xml"), 1},
      {"root file differing in case", ArchiveNode("ROOT.RVQArchive", "root.xml"), 0},
      {"structure file not read", ArchiveNode("ROOT.RVQArchive", "other.xml"), 0},
      {"a part's file node", ArcUpdNode::Make("CAD Part", {}), 0},
      {"no CATIA file node", KDNIPdmNode_var(), 0}};
  for (const Case& c : Cases) {
    ArcUpdLink::Of(m_spRoot)->m_spFileNode = c.node;
    unsigned char bRoot = 7, bContent = 7, bContentRoot = 7;
    EXPECT_EQ(S_OK, KDNArchiveUtil::IsArchiveRoot(m_spRoot, &bRoot)) << c.what;
    EXPECT_EQ(c.root, bRoot) << c.what;
    EXPECT_EQ(S_OK, KDNArchiveUtil::IsArchiveContent(m_spRoot, &bContent, &bContentRoot)) << c.what;
    EXPECT_EQ(c.root, bContent) << c.what;
    EXPECT_EQ(c.root, bContentRoot) << c.what;
    // An instance below the root: content, not the root.
    bContent = bContentRoot = 7;
    EXPECT_EQ(S_OK, KDNArchiveUtil::IsArchiveContent(m_spFirst, &bContent, &bContentRoot)) << c.what;
    EXPECT_EQ(c.root, bContent) << c.what;
    EXPECT_EQ(0, bContentRoot) << c.what;
  }
  EXPECT_EQ(E_FAIL, KDNArchiveUtil::IsArchiveRoot(m_spRoot, nullptr));
  EXPECT_EQ(E_FAIL, KDNArchiveUtil::IsArchiveContent(m_spRoot, nullptr));
  CATIProduct_var spNone;
  unsigned char bContent = 7;
  EXPECT_EQ(S_OK, KDNArchiveUtil::IsArchiveContent(spNone, &bContent));
  EXPECT_EQ(0, bContent);
}

TEST_F(ArchiveUpdate, DocumentsOfProducts) {
  MakeStructure();
  CATUnicodeString usPath, usType;
  EXPECT_EQ(S_OK, KDNArchiveUtil::GetProductFullPathAndType(m_spFirst, &usPath, &usType));
  EXPECT_EQ(XmapFile("P.CATPart"), Narrow(usPath));
  EXPECT_EQ("CATPart", Narrow(usType));
  EXPECT_EQ(S_OK, KDNArchiveUtil::GetProductFullPathAndType(m_spRoot, &usPath, &usType));
  EXPECT_EQ(XmapFile("ROOT.CATProduct"), Narrow(usPath));
  EXPECT_EQ("CATProduct", Narrow(usType));
  EXPECT_EQ(S_OK, KDNArchiveUtil::GetProductFullPathAndType(CATIProduct_var(), &usPath, &usType));
  EXPECT_EQ("", Narrow(usPath));
  EXPECT_EQ(E_FAIL, KDNArchiveUtil::GetProductFullPathAndType(m_spRoot, nullptr));
}

TEST_F(ArchiveUpdate, SavingPacksEveryDocumentOnceAndMarksTheRoot) {
  MakeStructure();
  ASSERT_EQ(S_OK, KDNArchiveUtil::SaveAndPackArchive(m_spRoot, KDNIPdmNode_var()));

  // Named by the part number; the document from elsewhere saved into the
  // exchange folder.
  const std::string Structure = kdn_test::ReadFile(XmapFile("ROOT.xml"));
  EXPECT_NE(Structure.find("<Attribute Name=\"FILENAME\">E.CATPart</Attribute>"), std::string::npos) << Structure;
  EXPECT_EQ(0, access(XmapFile("ROOT.RVQArchive").c_str(), F_OK));
  EXPECT_EQ(0, access(XmapFile("E.CATPart").c_str(), F_OK));
  unsigned char bRoot = 0;
  CATUnicodeString usArchive;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("ROOT"), &bRoot, &usArchive));
  EXPECT_EQ(1, bRoot);
  EXPECT_EQ("ROOT.RVQArchive", Narrow(usArchive));

  // The archive holds each document once: unpacked again, it brings them
  // all back.
  for (const char* Name : {"ROOT.xml", "RVQArchive.dtd", "P.CATPart", "E.CATPart", "ROOT.CATProduct"})
    ASSERT_EQ(0, rename(XmapFile(Name).c_str(), (m_Outside + "/saved-" + Name).c_str())) << Name;
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::UnpackArchive(XmapFile("ROOT.RVQArchive"), "ROOT.xml"));
  for (const char* Name : {"ROOT.xml", "P.CATPart", "E.CATPart", "ROOT.CATProduct"})
    EXPECT_EQ(kdn_test::ReadFile(m_Outside + "/saved-" + Name), kdn_test::ReadFile(XmapFile(Name))) << Name;
  CATListValCATUnicodeString Files, Cgr;
  g_KDNArchiveManager.GetFileNamesAndCgrFileNames(XmapFile("ROOT.xml").c_str(), Files, Cgr);
  EXPECT_EQ((std::vector<std::string>{"P.CATPart", "E.CATPart", "ROOT.CATProduct"}), Strings(Files));
}

// An instance whose document was not read when its assembly was opened (the
// file was not there then) is read for the save: its document is saved into
// the exchange folder and packed with the others.
TEST_F(ArchiveUpdate, SavingReadsTheDocumentOfAnInstanceNotYetLoaded) {
  {
    CATIProduct_var spLate = ArcNewReference("Part", "L", m_Outside + "/L.CATPart");
    CATIProduct_var spRoot = ArcNewReference("Product", "ROOT", XmapFile("ROOT.CATProduct"));
    ArcPlace(spRoot, spLate, kAt0);
    CATDocument* pRootDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(XmapFile("ROOT.CATProduct").c_str(), pRootDocument));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pRootDocument, XmapFile("ROOT.CATProduct").c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pRootDocument));
  }
  CATDocument* pLateDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::GetDocumentInSession((m_Outside + "/L.CATPart").c_str(), pLateDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pLateDocument));
  ASSERT_EQ(0, rename((m_Outside + "/L.CATPart").c_str(), (m_Outside + "/L.away").c_str()));
  CATDocument* pRootDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open(XmapFile("ROOT.CATProduct").c_str(), pRootDocument));
  ASSERT_EQ(0, rename((m_Outside + "/L.away").c_str(), (m_Outside + "/L.CATPart").c_str()));
  m_spRoot = ArcRootOf(pRootDocument);
  ArcUpdLink::Of(m_spRoot)->m_usPartNumber = "ROOT";
  CATListValCATBaseUnknown_var* pChildren = m_spRoot->GetChildren("CATIProduct");
  ASSERT_TRUE(pChildren && pChildren->Size() == 1);
  const CATIProduct_var spInstance((*pChildren)[1]);
  delete pChildren;
  ASSERT_TRUE(!spInstance->GetReferenceProduct()) << "the instance's document is not read yet";

  const HRESULT hrSave = KDNArchiveUtil::SaveAndPackArchive(m_spRoot, KDNIPdmNode_var());
  CATError* pError = FAILED(hrSave) ? CATError::CATGetLastError(hrSave) : nullptr;
  ASSERT_EQ(S_OK, hrSave) << (pError ? pError->GetNLSMessage().ConvertToStdString() : std::string());
  EXPECT_EQ(0, access(XmapFile("L.CATPart").c_str(), F_OK)) << "the instance's document saved for the upload";
  ASSERT_EQ(0, rename(XmapFile("L.CATPart").c_str(), (m_Outside + "/saved-L.CATPart").c_str()));
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::UnpackArchive(XmapFile("ROOT.RVQArchive"), "ROOT.xml"));
  EXPECT_EQ(0, access(XmapFile("L.CATPart").c_str(), F_OK)) << "the instance's document is in the archive";
  CATListValCATUnicodeString Files, Cgr;
  g_KDNArchiveManager.GetFileNamesAndCgrFileNames(XmapFile("ROOT.xml").c_str(), Files, Cgr);
  EXPECT_EQ((std::vector<std::string>{"L.CATPart", "ROOT.CATProduct"}), Strings(Files));
}

TEST_F(ArchiveUpdate, ArchiveNamesFromThePartNumberStayInTheExchangeFolder) {
  MakeStructure();
  for (const char* PartNumber : {"../outside/x", "4711/A", ""}) {
    ArcUpdLink::Of(m_spRoot)->m_usPartNumber = PartNumber;
    const HRESULT hr = KDNArchiveUtil::SaveAndPackArchive(m_spRoot, KDNIPdmNode_var());
    EXPECT_TRUE(FAILED(hr)) << PartNumber;
    kdn_test::ForgetError(hr);
  }
  EXPECT_NE(0, access((m_Outside + "/x.xml").c_str(), F_OK));
  EXPECT_NE(0, access((m_Outside + "/x.RVQArchive").c_str(), F_OK));
  EXPECT_NE(0, access(XmapFile("E.CATPart").c_str(), F_OK)) << "nothing saved before the names were checked";
}

TEST_F(ArchiveUpdate, DirtyAfterEachKindOfChange) {
  MakeStructure();
  const KDNIPdmNode_var spNode = ArchiveNode("ROOT.RVQArchive", "ROOT.xml");
  ArcUpdLink::Of(m_spRoot)->m_spFileNode = spNode;
  ASSERT_EQ(S_OK, KDNArchiveUtil::SaveAndPackArchive(m_spRoot, spNode));
  EXPECT_EQ(0, Dirty()) << "just packed";

  // A file changed on disk within the same second.
  Touch(XmapFile("P.CATPart"));
  EXPECT_EQ(1, Dirty());
  ASSERT_EQ(S_OK, KDNArchiveUtil::SaveAndPackArchive(m_spRoot, spNode));
  EXPECT_EQ(0, Dirty());

  // A file without a recorded time stamp.
  g_KDNTimeStampManager.Empty();
  EXPECT_EQ(1, Dirty());
  ASSERT_EQ(S_OK, KDNArchiveUtil::SaveAndPackArchive(m_spRoot, spNode));

  // A document modified in the session.
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(XmapFile("P.CATPart").c_str(), pDocument));
  pDocument->SetDirty(TRUE);
  EXPECT_EQ(1, Dirty());
  ASSERT_EQ(S_OK, KDNArchiveUtil::SaveAndPackArchive(m_spRoot, spNode));
  EXPECT_EQ(0, Dirty());

  // A document added below the root, then taken away again (the root's own
  // document counted unmodified, so that the file names tell).
  CATDocument* pRootDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(XmapFile("ROOT.CATProduct").c_str(), pRootDocument));
  CATIProduct_var spNew = ArcNewReference("Part", "N", XmapFile("N.CATPart"));
  CATIProduct_var spNewInstance = ArcPlace(m_spRoot, spNew, kAt0);
  pRootDocument->SetDirty(FALSE);
  // Its file's time stamp known, as for a file another archive unpacked.
  g_KDNTimeStampManager.Update(XmapFile("N.CATPart").c_str());
  EXPECT_EQ(1, Dirty()) << "added";
  ASSERT_EQ(S_OK, KDNArchiveUtil::SaveAndPackArchive(m_spRoot, spNode));
  EXPECT_EQ(0, Dirty());
  ASSERT_EQ(S_OK, m_spRoot->RemoveProduct(spNewInstance));
  pRootDocument->SetDirty(FALSE);
  EXPECT_EQ(1, Dirty()) << "removed";

  // A non-CATIA file of the archive: packed with it and recorded, then
  // changed on disk.
  ASSERT_EQ(S_OK, KDNArchiveUtil::SaveAndPackArchive(m_spRoot, spNode));
  kdn_test::WriteFile(XmapFile("notes.txt"), "notes");
  std::string Structure = kdn_test::ReadFile(XmapFile("ROOT.xml"));
  const size_t iEnd = Structure.find("</RVQArchive>");
  ASSERT_NE(std::string::npos, iEnd);
  Structure.insert(iEnd,
                   "  <NonCatia Id = \"notes.txt\" InExtraDir=\"0\">\n    <NonCatiaData>\n      <AttributeList>\n"
                   "        <Attribute Name=\"FILENAME\">notes.txt</Attribute>\n      </AttributeList>\n"
                   "    </NonCatiaData>\n  </NonCatia>\n");
  kdn_test::WriteFile(XmapFile("ROOT.xml"), Structure);
  ASSERT_TRUE(g_KDNArchiveManager.Read(XmapFile("ROOT.xml").c_str()));
  ASSERT_EQ(S_OK, KDNArchiveUtil::SaveAndPackArchive(m_spRoot, spNode));
  EXPECT_NE(std::string::npos, kdn_test::ReadFile(XmapFile("ROOT.xml")).find("notes.txt")) << "kept in the structure";
  EXPECT_EQ(0, Dirty()) << "packed with its non-CATIA file";
  Touch(XmapFile("notes.txt"));
  EXPECT_EQ(1, Dirty()) << "non-CATIA file changed";
  ASSERT_EQ(S_OK, KDNArchiveUtil::SaveAndPackArchive(m_spRoot, spNode));
  EXPECT_EQ(0, Dirty());

  // Without a CATIA file node.
  ArcUpdLink::Of(m_spRoot)->m_spFileNode = KDNIPdmNode_var();
  unsigned char bDirty = 7;
  EXPECT_EQ(E_FAIL, KDNArchiveUtil::IsArchiveDirty(m_spRoot, &bDirty));
  EXPECT_EQ(0, bDirty);
}

// A document changed on disk since it was packed is kept by the unpack of
// the archive, and the archive counts as changed, after every unpack.
TEST_F(ArchiveUpdate, AFileTheUnpackKeptLeavesTheArchiveDirty) {
  MakeStructure();
  const KDNIPdmNode_var spNode = ArchiveNode("ROOT.RVQArchive", "ROOT.xml");
  ArcUpdLink::Of(m_spRoot)->m_spFileNode = spNode;
  ASSERT_EQ(S_OK, KDNArchiveUtil::SaveAndPackArchive(m_spRoot, spNode));
  ASSERT_EQ(0, Dirty());
  kdn_test::WriteFile(XmapFile("P.CATPart"), "changed outside CATIA");
  for (int iUnpack = 1; iUnpack <= 2; iUnpack++) {
    SCOPED_TRACE(iUnpack);
    ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::UnpackArchive(XmapFile("ROOT.RVQArchive"), "ROOT.xml"));
    EXPECT_EQ("changed outside CATIA", kdn_test::ReadFile(XmapFile("P.CATPart")));
    EXPECT_EQ(1, Dirty());
  }
}

TEST_F(ArchiveUpdate, SaveToDirCopiesWhatIsNotInTheSession) {
  kdn_test::WriteFile(m_Outside + "/loose.CATPart", "loose");
  std::string Saved;
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::SaveToDir(m_Outside + "/loose.CATPart", m_ExMap, Saved));
  EXPECT_EQ(XmapFile("loose.CATPart"), Saved);
  EXPECT_EQ("loose", kdn_test::ReadFile(Saved));
  EXPECT_NE("", Narrow(g_KDNTimeStampManager.GetTimeStamp(Saved.c_str())));
  EXPECT_EQ(E_FAIL, KDNArchiveUtilTestAccess::SaveToDir(m_Outside + "/missing.CATPart", m_ExMap, Saved));
  EXPECT_NE(0, access(XmapFile("missing.CATPart").c_str(), F_OK));

  // A document of the session is saved under the target; a save that fails
  // is tried once more, and only a second failure fails.
  // A read-only document is saved all the same and can be edited afterwards.
  MakeStructure();
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::GetDocumentInSession((m_Outside + "/E.CATPart").c_str(), pDocument));
  pDocument->SetReadOnly(TRUE);
  CATDocumentServices::FailNextSave(1);
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::SaveToDir(m_Outside + "/E.CATPart", m_ExMap, Saved));
  EXPECT_EQ(XmapFile("E.CATPart"), Saved);
  EXPECT_EQ(0, access(Saved.c_str(), F_OK));
  EXPECT_EQ(XmapFile("E.CATPart"), Narrow(pDocument->StorageName()));
  EXPECT_FALSE(pDocument->IsReadOnly());
  CATDocumentServices::FailNextSave(2);
  EXPECT_EQ(E_FAIL, KDNArchiveUtilTestAccess::SaveToDir(XmapFile("E.CATPart"), m_Outside, Saved));

  // A save that reports success but leaves the target as it was: the
  // document's own file is copied over the stale target.
  kdn_test::WriteFile(m_Outside + "/E.CATPart", "stale");
  CATDocumentServices::WriteNothingOnNextSaveAs(1);
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::SaveToDir(XmapFile("E.CATPart"), m_Outside, Saved));
  EXPECT_EQ(m_Outside + "/E.CATPart", Saved);
  EXPECT_EQ(kdn_test::ReadFile(XmapFile("E.CATPart")), kdn_test::ReadFile(Saved));
  EXPECT_NE("stale", kdn_test::ReadFile(Saved));
}

TEST_F(ArchiveUpdate, ArchivesOfALoadAreUnpackedAndTheirContentMarked) {
  MakeStructure();
  ASSERT_EQ(S_OK, KDNArchiveUtil::SaveAndPackArchive(m_spRoot, KDNIPdmNode_var()));
  for (const char* Name : {"ROOT.xml", "P.CATPart", "E.CATPart", "ROOT.CATProduct"})
    ASSERT_EQ(0, unlink(XmapFile(Name).c_str())) << Name;
  g_KDNArchiveManager.Empty();

  CATListValCATBaseUnknown_var Nodes;
  EXPECT_EQ(S_OK, KDNArchiveUtil::ProcessArchivesBeforeOpen(Nodes)) << "empty list";
  Nodes.Append(CATBaseUnknown_var());
  Nodes.Append(ArcUpdNode::Make("CAD Part", {}));
  // A node whose class cannot be told is passed over, not a failure.
  Nodes.Append(ArcUpdNode::Make("", {}));
  Nodes.Append(ArchiveNode("ROOT.RVQArchive", "ROOT.xml"));
  ASSERT_EQ(S_OK, KDNArchiveUtil::ProcessArchivesBeforeOpen(Nodes));
  for (const char* Name : {"ROOT.xml", "P.CATPart", "E.CATPart", "ROOT.CATProduct"})
    EXPECT_EQ(0, access(XmapFile(Name).c_str(), F_OK)) << Name;
  for (const char* Name : {"P.CATPart", "E.CATPart"}) {
    unsigned char bContent = 0;
    CATUnicodeString usArchive;
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent(CATUnicodeString(Name), &bContent, &usArchive));
    EXPECT_EQ(1, bContent) << Name;
    EXPECT_EQ("ROOT.RVQArchive", Narrow(usArchive)) << Name;
  }

  // With CATIA's cache on, a product whose reference is P's cached
  // visualisation is content by P's own file name, read and written.
  {
    struct CacheOn {
      CacheOn() { Set(1); }
      ~CacheOn() { Set(0); }
      static void Set(int iValue) {
        CATSettingRepository* pRepository = CATSettingRepository::GetRepository("CATIAV5Cache");
        ASSERT_NE(pRepository, nullptr);
        pRepository->WriteSetting("CacheActivation", &iValue);
        KDNArchiveUtilTestAccess::ResetCacheActivation();
      }
    } Cache;
    mkdir((m_Outside + "/cache").c_str(), 0700);
    CATIProduct_var spCached = ArcNewReference("cgr", "P", m_Outside + "/cache/P.CATPart.2026-01-01-10.00.00.cgr");
    ASSERT_EQ(S_OK, spCached->AddShapeRepresentation(XmapFile("P.CATPart").c_str(), "Default"));
    const CATIProduct_var spShown = ArcPlace(m_spRoot, spCached, kAt5);
    unsigned char bContent = 0;
    CATUnicodeString usArchive;
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent(spShown, &bContent, &usArchive));
    EXPECT_EQ(1, bContent);
    EXPECT_EQ("ROOT.RVQArchive", Narrow(usArchive));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent(spShown, 0, ""));
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent(CATUnicodeString("P.CATPart"), &bContent, NULL));
    EXPECT_EQ(0, bContent);
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent(spShown, 1, "ROOT.RVQArchive"));
  }

  // The first archive that fails stops the operation: the next one is not
  // unpacked.
  ASSERT_EQ(0, unlink(XmapFile("P.CATPart").c_str()));
  CATListValCATBaseUnknown_var Failing;
  Failing.Append(ArchiveNode("MISSING.RVQArchive", "MISSING.xml"));
  Failing.Append(ArchiveNode("ROOT.RVQArchive", "ROOT.xml"));
  const HRESULT hr = KDNArchiveUtil::ProcessArchivesBeforeOpen(Failing);
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
  EXPECT_NE(0, access(XmapFile("P.CATPart").c_str(), F_OK));
}

}  // namespace archive_update_tests
