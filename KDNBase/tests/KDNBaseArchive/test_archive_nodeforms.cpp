// Packing and unpacking the archive of an archive node: the archive is the
// node's CATIA file in the exchange folder, the structure file the one its
// "ArchiveContentFileName" names; names from the node that are no single
// path component are refused before any program runs.

#include <unistd.h>

#include <map>

#include "ArchiveTestSupport.h"
#include "CATMetaClass.h"
#include "KDNFakeNodes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"

namespace archive_nodeforms_tests {

// An archive file node with its KdnInfo entries.
class ArcNodeFormsNode : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  // The key "A1" is the same for each node made here, so nodes differ just in their entries. The
  // map comes in by value and is moved into the node, and the caller gets the node in a handle
  // made by Hold.
  static KDNIPdmNode_var Make(std::map<std::string, std::string> iInfo) {
    ArcNodeFormsNode* pNode = new ArcNodeFormsNode();
    pNode->m_usKey = "A1";
    pNode->m_Info = std::move(iInfo);
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  std::map<std::string, std::string> m_Info;

  // An entry that is missing and an entry with empty text are different cases. With pbExists
  // given, a missing entry is S_OK with the flag FALSE; without it the call returns E_FAIL. In
  // both cases the output text is left as it was. An entry holding "" is found and handed over
  // like another value.
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    auto it = m_Info.find(usEntryName.ConvertToStdString());
    if (pbExists) *pbExists = it != m_Info.end() ? TRUE : FALSE;
    if (it == m_Info.end()) return pbExists ? S_OK : E_FAIL;
    *pusAttrValue = it->second.c_str();
    return S_OK;
  }
  using KDNFakePdmObjNode::GetKdnInfoAttr;
};
CATImplementClass(ArcNodeFormsNode, Implementation, KDNFakePdmObjNode, CATNull);

class ArchiveNodeForms : public ArchiveTest {
 protected:
  // The base comes first because it sets m_ExMap, which XmapFile needs. The pack and unpack
  // variables are then unset, so that a value from the surrounding environment cannot replace the
  // commands or the length limit in these tests.
  void SetUp() override {
    ArchiveTest::SetUp();
    for (const char* Name : {"KDN_PACK_ARCHIVE_CMD", "KDN_PACK_ADD_ARCHIVE_CMD", "KDN_UNPACK_ARCHIVE_CMD",
                             "KDN_PACK_ARCHIVE_MAX_COMMANDLINE"})
      m_Env.Unset(Name);
    KDNGlobVarsUtil::SetUseBatchMode();
  }
  void TearDown() override {
    // The batch messages are fetched while batch mode is still on and dropped with the local
    // lists.
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    KDNGlobVarsUtil::UnSetUseBatchMode();
    ArchiveTest::TearDown();
  }
  // The entry names are taken from KDNPdmSessionUtil and not spelled out here, so the node follows
  // a change of those attribute names.
  KDNIPdmNode_var Node(const std::string& iArchiveName, const std::string& iStructureName) const {
    return ArcNodeFormsNode::Make(
        {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), iArchiveName},
         {KDNPdmSessionUtil::GetArchiveContentFileNameAttr().ConvertToStdString(), iStructureName}});
  }
  // Leaves three files in the exchange folder: the structure file, its DTD and the one document it
  // names. The structure file must be on disk before Read, which takes it into the archive keeper.
  // It lists no further part and no non-CATIA file.
  void WriteStructure() {
    kdn_test::WriteFile(
        XmapFile("ROOT.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE RVQArchive SYSTEM \"RVQArchive.dtd\">\n"
        "<RVQArchive><Root><PartData><AttributeList><Attribute Name=\"FILENAME\">ROOT.CATProduct</Attribute>"
        "</AttributeList></PartData><Children/></Root></RVQArchive>\n");
    EXPECT_TRUE(g_KDNArchiveManager.WriteDTD(XmapFile("RVQArchive.dtd").c_str()));
    EXPECT_TRUE(g_KDNArchiveManager.Read(XmapFile("ROOT.xml").c_str()));
    kdn_test::WriteFile(XmapFile("ROOT.CATProduct"), "root v1");
  }
};

TEST_F(ArchiveNodeForms, TheArchiveOfANodeIsPackedAndUnpackedUnderItsFileName) {
  WriteStructure();
  // The downloaded archive keeps the name the PDM object records.
  const KDNIPdmNode_var spNode = Node("ROOT [1].RVQArchive", "ROOT.xml");
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::PackArchive(spNode, {XmapFile("ROOT.CATProduct")}));
  ASSERT_EQ(0, access(XmapFile("ROOT [1].RVQArchive").c_str(), F_OK));
  // With the files deleted and the keeper emptied, the checks below can pass only on what
  // UnpackArchive brings back: the document's text from disk and the FILENAME attribute from the
  // keeper.
  for (const char* Name : {"ROOT.xml", "RVQArchive.dtd", "ROOT.CATProduct"}) ASSERT_EQ(0, unlink(XmapFile(Name).c_str()));
  g_KDNArchiveManager.Empty();
  ASSERT_EQ(S_OK, KDNArchiveUtilTestAccess::UnpackArchive(spNode));
  EXPECT_EQ("root v1", kdn_test::ReadFile(XmapFile("ROOT.CATProduct")));
  EXPECT_EQ("ROOT.CATProduct", Narrow(g_KDNArchiveManager.GetRootAttribute(XmapFile("ROOT.xml").c_str(), "FILENAME")));
}

TEST_F(ArchiveNodeForms, NamesFromTheNodeStayInTheExchangeFolder) {
  WriteStructure();
  struct Row {
    std::string Archive, Structure, Outcome;
  };
  // The user learns which name from the server was refused.
  const std::string Refused = "KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ";
  // The first two rows have a bad archive name, the last two a bad structure-file name. The
  // outcome is the message key, a blank and the refused name, so the empty name leaves the key
  // with its trailing blank.
  const Row Rows[] = {
      {"../outside/x.RVQArchive", "ROOT.xml", Refused + "../outside/x.RVQArchive"},
      {"..", "ROOT.xml", Refused + ".."},
      {"ROOT.RVQArchive", "../outside/secret.txt", Refused + "../outside/secret.txt"},
      {"ROOT.RVQArchive", "", Refused},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Archive + " / " + r.Structure);
    const KDNIPdmNode_var spNode = Node(r.Archive, r.Structure);
    // Both directions must refuse the same node with the same text. The empty file list does not
    // matter, since the name is refused first.
    EXPECT_EQ(r.Outcome, kdn_test::Outcome(KDNArchiveUtilTestAccess::PackArchive(spNode, {})));
    EXPECT_EQ(r.Outcome, kdn_test::Outcome(KDNArchiveUtilTestAccess::UnpackArchive(spNode)));
  }
  // A node without a structure-file name: a plain failure.
  const KDNIPdmNode_var spNoStructure =
      ArcNodeFormsNode::Make({{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "ROOT.RVQArchive"}});
  // Here the entry is absent, not empty as in the last row above, and the outcome is "fail"
  // without a message key or name.
  EXPECT_EQ("fail", kdn_test::Outcome(KDNArchiveUtilTestAccess::UnpackArchive(spNoStructure)));
  // The refused calls must also leave nothing behind: no archive in the exchange folder or beside
  // it, and the outside file with the text SetUp gave it.
  EXPECT_NE(0, access(XmapFile("ROOT.RVQArchive").c_str(), F_OK));
  EXPECT_NE(0, access((m_Outside + "/x.RVQArchive").c_str(), F_OK));
  EXPECT_EQ("not for the archive", kdn_test::ReadFile(m_Outside + "/secret.txt"));
}

}  // namespace archive_nodeforms_tests
