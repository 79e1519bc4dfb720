// The update collection over structures loaded into the session as a load
// leaves them (real product node data, PDM file objects in the session's
// container linked in the load registry, documents in the exchange folder):
// which documents become update nodes, under which keys and with which
// instances, how they are sorted into writable, read-only and new ones, and
// what a collection leaves in the registry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNDebugUtil.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNContextUtil.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNProcessUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNTestSupport.h"
#include "KDNTraceUtil.h"

namespace kdn_update_nodes_collect_test {

// A product of another program: a reference without the product node data
// of this system.
class ForeignProduct : public CATIProduct {
  CATDeclareClass;

 public:
  CATUnicodeString GetPartNumber() const override { return "FOREIGN"; }
  HRESULT GetPrdInstanceName(CATUnicodeString&) const override { return E_FAIL; }
  HRESULT IsReference() const override { return S_OK; }
  CATIProduct_var GetReferenceProduct() override { return CATIProduct_var(static_cast<CATIProduct*>(this)); }
  HRESULT GetShapeRep(CATILinkableObject_var&, const CATUnicodeString&, CATPrdRepType, CATBoolean,
                      CATBoolean) override {
    return E_FAIL;
  }
};
CATImplementClass(ForeignProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, ForeignProduct);

using kdn_model_pdm_test::KdnInfoXml;
using kdn_test::Narrow;
using kdn_test::Outcome;

// A node table of the test's own, emptied (values deleted) when it goes.
struct Table {
  CATHashTabKDNHashTablePsnNodeForUpdateValue Ht{KDNHashTableValue::Hash, KDNHashTableValue::Compare, 100};
  ~Table() { KDNHashTableUtil::RemoveAll(&Ht, TRUE); }
};
struct Texts {
  CATHashTabKDNHashTableStringValue Ht{KDNHashTableValue::Hash, KDNHashTableValue::Compare, 100};
  ~Texts() { KDNHashTableUtil::RemoveAll(&Ht, TRUE); }
};

std::string InstanceNames(const KDNPsnNodeForUpdate& Node)
{
  CATListValCATBaseUnknown_var Instances;
  Node.GetInstanceNodeList(&Instances);
  std::string Names;
  for (int k = 1; k <= Instances.Size(); k++) {
    CATUnicodeString usInstance;
    CATIProduct_var(Instances[k])->GetPrdInstanceName(usInstance);
    Names += (k > 1 ? "," : "") + Narrow(usInstance);
  }
  return Names;
}

// One line per node in index order: "<index> <key> [<instances>]"; a key
// that is a path is shown from the test's folder on.
std::string Nodes(const CATHashTabKDNHashTablePsnNodeForUpdateValue& Ht, const std::string& iFolder)
{
  CATListValKDNPsnNodeForUpdate Sorted;
  if (FAILED(KDNPsnNodeForUpdateInfo::GetSortedList(Ht, &Sorted))) return "sort failed";
  std::string Out;
  for (int i = 1; i <= Sorted.Size(); i++) {
    std::string Key = "?";
    int iPosition = 0;
    while (const KDNHashTablePsnNodeForUpdateValue* pValue = Ht.Next(iPosition))
      if (pValue->GetValue().GetIndex() == Sorted[i].GetIndex()) Key = Narrow(pValue->GetKey());
    if (Key.rfind(iFolder, 0) == 0) Key = "<folder>" + Key.substr(iFolder.size());
    Out += std::to_string(Sorted[i].GetIndex()) + " " + Key + " [" + InstanceNames(Sorted[i]) + "]\n";
  }
  return Out;
}

// Writes the structure into the exchange folder, opens it and links the
// documents named in iInPdm to PDM file objects as a load leaves them
// (downloaded, unmodified):
//   ROOT (ROOT.CATProduct)
//     A.1   -> A   (A.CATPart)        a part used twice
//     A.2   -> A
//     Sub.1 -> SUB (SUB.CATProduct)
//       B.1 -> B   (B.CATPart)
//     Std.1 -> STD (STD.CATPart)      PDM allows no editing
//     New.1 -> NEW (NEW.CATPart)      never in PDM
class UpdateNodesCollect : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    kdn_psn_fixture::PsnNodeTest::SetUp();
    UseFileSession("<object name=\"CAD Assembly\" displayName=\"CAD Assembly\" icon=\"I_KdnDocument\"/>" +
                   m_usSettings,
                   true);
    std::filesystem::create_directories(m_ExMap);
  }
  void TearDown() override {
    KDNIPdmNodeCont_var spCont;
    if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont))) spCont->Cleanup();
    kdn_psn_fixture::PsnNodeTest::TearDown();
  }

  void Write(const std::filesystem::path& iPath, const std::string& iType, const std::string& iContent) const {
    std::filesystem::create_directories(iPath.parent_path());
    std::ofstream(iPath, std::ios::binary) << "CATStandInDocument\t1\t" << iType << "\n" << iContent << "end\n";
  }

  // The schema's session settings ("name" -> value elements).
  void Settings(const std::vector<std::pair<std::string, std::string>>& iSettings) {
    std::string Xml = "<settings>";
    for (const auto& S : iSettings) Xml += "<setting name=\"" + S.first + "\" value=\"" + S.second + "\"/>";
    Xml += "</settings>";
    m_SchemaXml.Replace(m_usSettings, Xml);
    m_usSettings = Xml;
    InstallSchema();
  }

  void Load(const std::vector<std::string>& iInPdm, const std::string& iSubB = "B.CATPart",
            const std::string& iRootExtra = "") {
    Write(m_ExMap / "A.CATPart", "CATPart", m_ALinks + "product\t1\tA\n");
    Write(m_ExMap / "B.CATPart", "CATPart", "product\t1\tB\n");
    Write(m_ExMap / "STD.CATPart", "CATPart", "product\t1\tSTD\n");
    Write(m_ExMap / "NEW.CATPart", "CATPart", "product\t1\tNEW\n");
    Write(m_ExMap / "SUB.CATProduct", "CATProduct", "product\t1\tSUB\ninstance\t1\tB.1\tfile\t" + iSubB + "\t\n");
    Write(m_ExMap / "ROOT.CATProduct", "CATProduct",
          "product\t1\tROOT\n"
          "instance\t1\tA.1\tfile\tA.CATPart\t\n"
          "instance\t1\tA.2\tfile\tA.CATPart\t\n"
          "instance\t1\tSub.1\tfile\tSUB.CATProduct\t\n"
          "instance\t1\tStd.1\tfile\tSTD.CATPart\t\n"
          "instance\t1\tNew.1\tfile\tNEW.CATPart\t\n" + iRootExtra);
    CATDocument* pRoot = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::Open((m_ExMap / "ROOT.CATProduct").string().c_str(), pRoot));
    m_spRoot = kdn_psn_fixture::PsnRootOf(pRoot);
    ASSERT_TRUE(!!m_spRoot);
    for (const std::string& Name : iInPdm) {
      const std::string PartNumber = Name.substr(0, Name.find('.'));
      const bool bProduct = Name.find(".CATProduct") != std::string::npos;
      const std::string Key = "F-" + PartNumber;
      ReadIntoGlobalContainer(kdn_model_pdm_test::ObjectXml(
          Key.c_str(), bProduct ? "CAD Assembly" : "CAD Part",
          KdnInfoXml({{"CatiaFileName", Name},
                      {"CatiaPartNumber", PartNumber},
                      {"KdnPdmFileObjInfo", PartNumber + (bProduct ? "/CAD Assembly" : "/CAD Part")},
                      {"KdnHasFile", "true"},
                      {"KdnFileCreatedBy", "someone"},
                      {"KdnIsEditAllowed",
                       std::count(m_NotEditable.begin(), m_NotEditable.end(), PartNumber) > 0 ? "false" : "true"}})));
      const HRESULT hr = g_KDNLoadManager.AddCatiaFilePdmItem(GlobalPdmNode(Key.c_str()), nullptr,
                                                              PartNumber.c_str(), KDNIPdmNode_var(), nullptr);
      ASSERT_EQ(S_OK, hr) << Name << " " << kdn_test::ErrorParameter(hr, 1);
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation(Name.c_str(), "2026-01-01T00:00:00")) << Name;
    }
  }
  CATDocument* Doc(const char* iName) const {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::GetDocumentInSession((m_ExMap / iName).string().c_str(), pDocument)) << iName;
    return pDocument;
  }
  std::string Folder() const { return m_ExMap.string(); }

  // Collects below the root and sorts: the collector's nodes, then the
  // writable, read-only and new tables.
  std::string CollectAndSort(unsigned char bWithChildren = TRUE) {
    KDNPsnNodeForUpdateInfo Info{KDNIPdmUpdCtx_var()};
    const std::string Collected = Outcome(Info.GetUpdateInformationAboutPsnRefNode(m_spRoot, FALSE, bWithChildren));
    if (Collected != "ok") return Collected;
    Table W, R, N;
    CATListValCATBaseUnknown_var Vis;
    const std::string Sorted = Outcome(Info.GetPsnNodeUpdateInformation(&W.Ht, &R.Ht, &N.Ht, &Vis, NULL, NULL, NULL, NULL));
    if (Sorted != "ok") return Sorted;
    return "writable:\n" + Nodes(W.Ht, Folder()) + "read-only:\n" + Nodes(R.Ht, Folder()) + "new:\n" +
           Nodes(N.Ht, Folder());
  }

  CATIProduct_var m_spRoot;
  // The part numbers whose PDM file objects the user may not edit.
  std::vector<std::string> m_NotEditable{"STD"};
  // Link records written into A.CATPart.
  std::string m_ALinks;
  std::string m_usSettings = "<settings></settings>";
  const std::vector<std::string> m_AllInPdm{"A.CATPart", "B.CATPart", "SUB.CATProduct", "ROOT.CATProduct",
                                            "STD.CATPart"};
};

// What is collected and how it is sorted, by what changed and by the
// settings that walk up to the root or leave the children out.
TEST_F(UpdateNodesCollect, TheCollectionTableOverALoadedStructure) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<const char*> dirty;  // documents modified in the session
    unsigned char bWithChildren;
    const char* expected;
    std::vector<std::string> notEditable = {"STD"};
    std::vector<std::string> alsoInPdm = {};  // the new part too: no walk of its own
  };
  const std::vector<Case> Cases{
      {"nothing changed: the new part alone", {}, {}, TRUE,
       "writable:\nread-only:\nnew:\n1 <folder>/NEW.CATPart [New.1]\n"},
      {"the shared part changed: one node with both instances", {}, {"A.CATPart"}, TRUE,
       "writable:\n1 A.CATPart [A.1,A.2]\nread-only:\nnew:\n1 <folder>/NEW.CATPart [New.1]\n"},
      {"a part that may not be edited is read-only, keyed by its PDM key", {}, {"STD.CATPart", "B.CATPart"}, TRUE,
       "writable:\n1 B.CATPart [B.1]\nread-only:\n1 F-STD [Std.1]\nnew:\n1 <folder>/NEW.CATPart [New.1]\n"},
      {"the path to the root marked modified", {{"AlwaysUpdatePathToRoot", "true"}}, {"B.CATPart"}, TRUE,
       "writable:\n1 B.CATPart [B.1]\n2 SUB.CATProduct [Sub.1]\n3 ROOT.CATProduct []\nread-only:\nnew:\n"
       "1 <folder>/NEW.CATPart [New.1]\n"},
      {"only the writable fathers on the path to the root", {{"AlwaysUpdatePathToRoot", "OnlyWriteable"}},
       {"B.CATPart"}, TRUE,
       "writable:\n1 B.CATPart [B.1]\n2 SUB.CATProduct [Sub.1]\n3 ROOT.CATProduct []\nread-only:\nnew:\n"
       "1 <folder>/NEW.CATPart [New.1]\n"},
      // (the root above the new part is marked through that part)
      {"a father the user may not edit is not marked", {{"AlwaysUpdatePathToRoot", "OnlyWriteable"}},
       {"B.CATPart"}, TRUE,
       "writable:\n1 B.CATPart [B.1]\n2 ROOT.CATProduct []\nread-only:\nnew:\n1 <folder>/NEW.CATPart [New.1]\n",
       {"STD", "SUB"}},
      {"without the edit check such a father is marked all the same", {{"AlwaysUpdatePathToRoot", "true"}},
       {"B.CATPart"}, TRUE,
       "writable:\n1 B.CATPart [B.1]\n2 ROOT.CATProduct []\nread-only:\n1 F-SUB [Sub.1]\nnew:\n"
       "1 <folder>/NEW.CATPart [New.1]\n",
       {"STD", "SUB"}},
      {"the walk from the changed part alone reaches the root", {{"AlwaysUpdatePathToRoot", "true"}}, {"B.CATPart"},
       TRUE, "writable:\n1 B.CATPart [B.1]\n2 SUB.CATProduct [Sub.1]\n3 ROOT.CATProduct []\nread-only:\nnew:\n",
       {"STD"}, {"NEW.CATPart"}},
      {"any other value walks nowhere", {{"AlwaysUpdatePathToRoot", "yes"}}, {"B.CATPart"}, TRUE,
       "writable:\n1 B.CATPart [B.1]\nread-only:\nnew:\n1 <folder>/NEW.CATPart [New.1]\n"},
      {"without children only the root", {}, {"A.CATPart", "ROOT.CATProduct"}, FALSE,
       "writable:\n1 ROOT.CATProduct []\nread-only:\nnew:\n"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    Settings(c.settings);
    m_NotEditable = c.notEditable;
    std::vector<std::string> InPdm = m_AllInPdm;
    InPdm.insert(InPdm.end(), c.alsoInPdm.begin(), c.alsoInPdm.end());
    Load(InPdm);
    for (const char* Name : c.dirty) Doc(Name)->SetDirty(TRUE);
    EXPECT_EQ(c.expected, CollectAndSort(c.bWithChildren));
    m_spRoot = NULL_var;
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
  }
}

// With "UpdateLinkedFiles" the documents that a collected part links to are
// collected too, followed depth first: a "Design" link opens a document not
// in the session, a "Contextual" link never does, "DesignTable" links and
// files other than parts and products are passed over, and a document that
// links back ends the walk. Without the setting no link is followed.
TEST_F(UpdateNodesCollect, TheLinkedDocumentsOfTheCollectedParts) {
  Write(m_ExMap / "L1.CATPart", "CATPart",
        "link\tDesign\tA.CATPart\nlink\tDesign\tL4.CATPart\nlink\tDesign\tL5.model\nproduct\t1\tL1\n");
  Write(m_ExMap / "L2.CATPart", "CATPart", "product\t1\tL2\n");
  Write(m_ExMap / "L3.CATPart", "CATPart", "product\t1\tL3\n");
  Write(m_ExMap / "L4.CATPart", "CATPart", "product\t1\tL4\n");
  Write(m_ExMap / "L5.model", "model", "product\t1\tL5\n");
  m_ALinks = "link\tDesign\tL1.CATPart\nlink\tContextual\tL2.CATPart\nlink\tDesignTable\tL3.CATPart\n";
  const auto InSession = [this](const char* iName) {
    CATDocument* pDocument = nullptr;
    return SUCCEEDED(CATDocumentServices::GetDocumentInSession((m_ExMap / iName).string().c_str(), pDocument)) &&
           pDocument != nullptr;
  };
  struct Case {
    const char* what;
    bool bUpdateLinkedFiles;
    const char* expected;
  };
  const Case Cases[] = {
      {"followed", true,
       "writable:\nread-only:\nnew:\n1 <folder>/NEW.CATPart [New.1]\n2 <folder>/L1.CATPart []\n"
       "3 <folder>/L4.CATPart []\n"},
      {"not followed", false, "writable:\nread-only:\nnew:\n1 <folder>/NEW.CATPart [New.1]\n"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    Settings(c.bUpdateLinkedFiles ? std::vector<std::pair<std::string, std::string>>{{"UpdateLinkedFiles", "true"}}
                                  : std::vector<std::pair<std::string, std::string>>{});
    Load(m_AllInPdm);
    EXPECT_EQ(c.expected, CollectAndSort());
    EXPECT_EQ(c.bUpdateLinkedFiles, InSession("L1.CATPart")) << "a design link opens the document";
    EXPECT_FALSE(InSession("L2.CATPart")) << "a contextual link opens nothing";
    EXPECT_FALSE(InSession("L3.CATPart")) << "a design-table link is passed over";
    m_spRoot = NULL_var;
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
  }
}

// A cgr below the root is collected like any document unless the caller
// asks for cgr nodes to be left out; the nodes after it keep their place.
TEST_F(UpdateNodesCollect, ACgrChildIsLeftOutOnlyWhenAsked) {
  Write(m_ExMap / "SHAPE.cgr", "cgr", "product\t1\tSHAPE\n");
  Write(m_ExMap / "NEW2.CATPart", "CATPart", "product\t1\tNEW2\n");
  struct Row {
    unsigned char bRemoveCgrNodes;
    const char* expected;
  };
  const Row Rows[] = {
      {FALSE, "1 <folder>/NEW.CATPart [New.1]\n2 <folder>/SHAPE.cgr [Shape.1]\n3 <folder>/NEW2.CATPart [New2.1]\n"},
      {TRUE, "1 <folder>/NEW.CATPart [New.1]\n2 <folder>/NEW2.CATPart [New2.1]\n"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.bRemoveCgrNodes ? "removed" : "kept");
    Load(m_AllInPdm, "B.CATPart", "instance\t1\tShape.1\tfile\tSHAPE.cgr\t\ninstance\t1\tNew2.1\tfile\tNEW2.CATPart\t\n");
    KDNPsnNodeForUpdateInfo Info{KDNIPdmUpdCtx_var()};
    ASSERT_EQ("ok", Outcome(Info.GetUpdateInformationAboutPsnRefNode(m_spRoot, r.bRemoveCgrNodes, TRUE)));
    Table W, R, N;
    CATListValCATBaseUnknown_var Vis;
    ASSERT_EQ("ok", Outcome(Info.GetPsnNodeUpdateInformation(&W.Ht, &R.Ht, &N.Ht, &Vis, NULL, NULL, NULL, NULL)));
    EXPECT_EQ(r.expected, Nodes(N.Ht, Folder()));
    m_spRoot = NULL_var;
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
  }
}

// Two different documents with one file name cannot both be saved into the
// exchange folder: the collection ends with a message naming both, instead
// of keeping one and dropping the other's changes.
TEST_F(UpdateNodesCollect, TwoDocumentsWithOneFileNameAreRefusedWithBothNamed) {
  Write(m_ExMap / "other" / "B.CATPart", "CATPart", "product\t1\tB2\n");
  Load({}, (m_ExMap / "other" / "B.CATPart").string(), "instance\t1\tB.2\tfile\tB.CATPart\t\n");
  KDNPsnNodeForUpdateInfo Info{KDNIPdmUpdCtx_var()};
  const HRESULT hr = Info.GetUpdateInformationAboutPsnRefNode(m_spRoot, FALSE, TRUE);
  EXPECT_EQ("KDNPsnNodeForUpdateInfo.DuplicateFileNameInUpdate", kdn_test::ErrorKey(hr));
  const std::string Text = kdn_test::ErrorTextOf(hr);
  EXPECT_NE(std::string::npos, Text.find((m_ExMap / "other" / "B.CATPart").string())) << Text;
  EXPECT_NE(std::string::npos, Text.find((m_ExMap / "B.CATPart").string())) << Text;
}

// An instance whose reference cannot be reached (its file is gone) is no
// error: it becomes no node and is handed on as an instance in
// visualisation mode.
TEST_F(UpdateNodesCollect, AnInstanceWithoutItsReferenceIsHandedOnApart) {
  Load(m_AllInPdm, "GONE.CATPart");
  KDNPsnNodeForUpdateInfo Info{KDNIPdmUpdCtx_var()};
  ASSERT_EQ("ok", Outcome(Info.GetUpdateInformationAboutPsnRefNode(m_spRoot, FALSE, TRUE)));
  Table W, R, N;
  CATListValCATBaseUnknown_var Vis;
  ASSERT_EQ("ok", Outcome(Info.GetPsnNodeUpdateInformation(&W.Ht, &R.Ht, &N.Ht, &Vis, NULL, NULL, NULL, NULL)));
  std::string Names;
  for (int i = 1; i <= Vis.Size(); i++) {
    CATUnicodeString usName;
    CATIProduct_var(Vis[i])->GetPrdInstanceName(usName);
    Names += " " + usName.ConvertToStdString();
  }
  EXPECT_EQ(" B.1", Names);
  EXPECT_EQ("writable:\nread-only:\nnew:\n1 <folder>/NEW.CATPart [New.1]\n",
            "writable:\n" + Nodes(W.Ht, Folder()) + "read-only:\n" + Nodes(R.Ht, Folder()) + "new:\n" +
                Nodes(N.Ht, Folder()));
}

// The same document reached through several instances and levels stays one
// node, whatever the order the structure gives them in.
TEST_F(UpdateNodesCollect, OneDocumentMetAgainKeepsOneNode) {
  Load(m_AllInPdm, "A.CATPart");
  Doc("A.CATPart")->SetDirty(TRUE);
  EXPECT_EQ("writable:\n1 A.CATPart [B.1,A.1,A.2]\nread-only:\nnew:\n1 <folder>/NEW.CATPart [New.1]\n",
            CollectAndSort());
}

// With the path to the root marked, every instance of a changed document
// marks its own fathers, also an instance met after the first one of its
// file: the second assembly that uses the part is collected too.
TEST_F(UpdateNodesCollect, EachInstanceOfAChangedPartMarksItsOwnPathToTheRoot) {
  Settings({{"AlwaysUpdatePathToRoot", "true"}});
  Write(m_ExMap / "SUB2.CATProduct", "CATProduct", "product\t1\tSUB2\ninstance\t1\tC.1\tfile\tA.CATPart\t\n");
  std::vector<std::string> InPdm = m_AllInPdm;
  InPdm.push_back("SUB2.CATProduct");
  Load(InPdm, "A.CATPart", "instance\t1\tSub2.1\tfile\tSUB2.CATProduct\t\n");
  Doc("A.CATPart")->SetDirty(TRUE);
  const std::string Collected = CollectAndSort();
  EXPECT_NE(std::string::npos, Collected.find(" SUB.CATProduct [Sub.1]")) << Collected;
  EXPECT_NE(std::string::npos, Collected.find(" SUB2.CATProduct [Sub2.1]")) << Collected;
  EXPECT_NE(std::string::npos, Collected.find(" ROOT.CATProduct []")) << Collected;
}

// A part PDM does not let this user edit is writable when an instance of it
// is a multishape node and the session grants multishape permissions.
TEST_F(UpdateNodesCollect, AMultishapeInstanceMakesALockedPartWritable) {
  KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
  Attrs.push_back({"UseMultishape", "true"});
  Attrs.push_back({"MultishapeSpecialPermissions", "true"});
  StoreSession(Attrs);
  Load(m_AllInPdm);
  Doc("STD.CATPart")->SetDirty(TRUE);
  const CATIProduct_var spStd = KDNTestChildNamed(m_spRoot, "Std.1");
  ASSERT_EQ(S_OK, Psn(spStd)->SetIsMultishapeNode(TRUE));
  EXPECT_EQ("writable:\n1 STD.CATPart [Std.1]\nread-only:\nnew:\n1 <folder>/NEW.CATPart [New.1]\n", CollectAndSort());
}

// With the BOM part structure the context of a multishape instance has a
// PDM part of its own beside its CATProduct's file object: a part the user
// may not edit makes the document read-only although its file object and
// the context's CATProduct may be edited.
TEST_F(UpdateNodesCollect, AMultishapeInstanceInALockedContextPartIsReadOnly) {
  for (const bool bPartEditable : {true, false}) {
    SCOPED_TRACE(bPartEditable ? "an editable context part" : "a locked context part");
    KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
    Attrs.push_back({"UseMultishape", "true"});
    Attrs.push_back({"UseBomPartStructure", "true"});
    StoreSession(Attrs);
    Load(m_AllInPdm);
    ReadIntoGlobalContainer(kdn_model_pdm_test::ObjectXml(
        "P-ROOT", "Assembly",
        KdnInfoXml({{"CatiaPartNumber", "ROOT"},
                    {"KdnMultishapeInfo", "IN=A.1|OP=A"},
                    {"KdnIsEditAllowed", bPartEditable ? "true" : "false"}})));
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(GlobalPdmNode("P-ROOT")));
    Doc("A.CATPart")->SetDirty(TRUE);
    ASSERT_EQ(S_OK, Psn(KDNTestChildNamed(m_spRoot, "A.1"))->SetIsMultishapeNode(TRUE));
    EXPECT_EQ(bPartEditable ? "writable:\n1 A.CATPart [A.1,A.2]\nread-only:\nnew:\n1 <folder>/NEW.CATPart [New.1]\n"
                            : "writable:\nread-only:\n1 F-A [A.1,A.2]\nnew:\n1 <folder>/NEW.CATPart [New.1]\n",
              CollectAndSort());
    m_spRoot = NULL_var;
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
  }
}

// With "PreventOverwritingFilesOfOtherUsers" the sorting tells whether a
// writable file was made by another user than the one logged in (the
// creator "someone"; letter case does not count); without it never.
TEST_F(UpdateNodesCollect, WritableFilesOfAnotherUserAreReported) {
  struct Row {
    const char* pcPrevent;  // "" the attribute missing
    const char* pcUser;
    unsigned char bOther;
  };
  const Row Rows[] = {
      {"true", "someone", FALSE}, {"true", "SomeOne", FALSE}, {"true", "designer", TRUE},
      {"True", "designer", FALSE}, {"", "designer", FALSE},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.pcPrevent) + " " + r.pcUser);
    KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
    if (*r.pcPrevent) Attrs.push_back({"PreventOverwritingFilesOfOtherUsers", r.pcPrevent});
    StoreSession(Attrs);
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation(r.pcUser, "secret", "<login/>", "Aras", "db"));
    Load(m_AllInPdm);
    Doc("A.CATPart")->SetDirty(TRUE);
    KDNPsnNodeForUpdateInfo Info{KDNIPdmUpdCtx_var()};
    ASSERT_EQ("ok", Outcome(Info.GetUpdateInformationAboutPsnRefNode(m_spRoot, FALSE, TRUE)));
    Table W, R, N;
    CATListValCATBaseUnknown_var Vis;
    unsigned char bOther = 7;
    ASSERT_EQ("ok", Outcome(Info.GetPsnNodeUpdateInformation(&W.Ht, &R.Ht, &N.Ht, &Vis, NULL, NULL, NULL, &bOther)));
    EXPECT_EQ("1 A.CATPart [A.1,A.2]\n", Nodes(W.Ht, Folder()));
    EXPECT_EQ(r.bOther, bOther);
    m_spRoot = NULL_var;
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
  }
  KDNPdmSessionUtil::ClearSessionLoginInformation();
}

// The information texts of a sort: the writable node's file object under
// its file name, the read-only node's file object under its PDM key and the
// new node's own file name under its full path; a second sort into the
// same tables starts them afresh.
TEST_F(UpdateNodesCollect, TheInformationTextsOfEachClass) {
  Load(m_AllInPdm);
  Doc("A.CATPart")->SetDirty(TRUE);
  Doc("STD.CATPart")->SetDirty(TRUE);
  KDNPsnNodeForUpdateInfo Info{KDNIPdmUpdCtx_var()};
  ASSERT_EQ("ok", Outcome(Info.GetUpdateInformationAboutPsnRefNode(m_spRoot, FALSE, TRUE)));
  Table W, R, N;
  Texts WInfo, RInfo, NInfo;
  CATListValCATBaseUnknown_var Vis;
  const auto List = [this](const CATHashTabKDNHashTableStringValue& iHt) {
    std::string Out;
    int iPosition = 0;
    while (const KDNHashTableStringValue* pValue = iHt.Next(iPosition)) {
      std::string Key = Narrow(pValue->GetKey());
      if (Key.rfind(Folder(), 0) == 0) Key = "<folder>" + Key.substr(Folder().size());
      Out += Key + ": " + Narrow(pValue->GetValue()) + "\n";
    }
    return Out;
  };
  for (int iRound = 1; iRound <= 2; iRound++) {
    SCOPED_TRACE(iRound);
    ASSERT_EQ("ok", Outcome(Info.GetPsnNodeUpdateInformation(&W.Ht, &R.Ht, &N.Ht, &Vis, &WInfo.Ht, &RInfo.Ht,
                                                             &NInfo.Ht, NULL)));
    EXPECT_EQ("A.CATPart: " + Narrow(KDNTraceUtil::GetNodeString(GlobalPdmNode("F-A"))) + "\n", List(WInfo.Ht));
    EXPECT_EQ("F-STD: " + Narrow(KDNTraceUtil::GetNodeString(GlobalPdmNode("F-STD"))) + "\n", List(RInfo.Ht));
    EXPECT_EQ("<folder>/NEW.CATPart: NEW.CATPart\n", List(NInfo.Ht));
  }
}

// A new document whose product the load registry leaves out of updates
// enters no table, and its number is not given to the next new node.
TEST_F(UpdateNodesCollect, ANewDocumentLeftOutOfUpdatesIsDropped) {
  Write(m_ExMap / "NEW2.CATPart", "CATPart", "product\t1\tNEW2\n");
  Load(m_AllInPdm, "B.CATPart", "instance\t1\tNew2.1\tfile\tNEW2.CATPart\t\n");
  const CATIProduct_var spNew = KDNTestChildNamed(m_spRoot, "New.1");
  ASSERT_TRUE(!!spNew);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateRef(spNew->GetReferenceProduct(), TRUE, FALSE, FALSE));
  EXPECT_EQ("writable:\nread-only:\nnew:\n2 <folder>/NEW2.CATPart [New2.1]\n", CollectAndSort());
}

// The post-processing fragment of a node: the PDM file object with the
// product's synchronisation attributes in its start tag, each value escaped
// once, the order kept, and a name that cannot stand in a tag left out.
TEST_F(UpdateNodesCollect, ThePostProcessingXmlEscapesTheValuesOnce) {
  KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
  Attrs.push_back({"CatiaDocStructRelType", "CAD Structure"});
  StoreSession(Attrs);
  Load(m_AllInPdm);
  const CATIProduct_var spA1 = KDNTestChildNamed(m_spRoot, "A.1");
  ASSERT_EQ(S_OK, Psn(spA1->GetReferenceProduct())->SetSyncInfoAttribute("Note", "a<b & \"c\" 'd' &amp;"));
  ASSERT_EQ(S_OK, Psn(spA1->GetReferenceProduct())->SetSyncInfoAttribute("bad name", "x"));
  ASSERT_EQ(S_OK, Psn(spA1->GetReferenceProduct())->SetSyncInfoAttribute("Count", "2"));
  KDNPsnNodeForUpdate Node{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, Node.SetReferenceNode(spA1));
  ASSERT_EQ(S_OK, Node.AddInstanceNode(spA1));
  CATUnicodeString usXml("left over");
  ASSERT_EQ("ok", Outcome(Node.ToXmlForPostProcUpdate(&usXml)));
  EXPECT_EQ("<o Note=\"a&lt;b &amp; &quot;c&quot; &apos;d&apos; &amp;amp;\"  Count=\"2\" >"
            "<a name=\"itemtype\">CAD Part</a><a name=\"id\">F-A</a><relations></relations></o>",
            Narrow(usXml));

  // A file-to-file relation of the file object goes into its relations with
  // its identifying attributes only.
  m_SchemaXml.Add("<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_KdnPartDoc\" "
                  "createAllowed=\"true\" expandAllowed=\"true\"/>");
  InstallSchema();
  ReadIntoGlobalContainer(kdn_model_pdm_test::RelationXml(
      "R-AB", "CAD Structure",
      kdn_model_pdm_test::AttrXml("itemtype", "CAD Structure") + kdn_model_pdm_test::AttrXml("source_id", "F-A") +
          kdn_model_pdm_test::AttrXml("related_id", "F-B") + kdn_model_pdm_test::AttrXml("modified_on", "2026-01-02")));
  ASSERT_EQ("ok", Outcome(Node.ToXmlForPostProcUpdate(&usXml)));
  EXPECT_EQ("<o Note=\"a&lt;b &amp; &quot;c&quot; &apos;d&apos; &amp;amp;\"  Count=\"2\" >"
            "<a name=\"itemtype\">CAD Part</a><a name=\"id\">F-A</a>"
            "<relations><r><a name=\"itemtype\">CAD Structure</a><a name=\"id\">R-AB</a></r></relations></o>",
            Narrow(usXml));

  // A reference without synchronisation attributes: its instances are asked
  // in turn, the first that answers with any gives them.
  KDNPsnNodeForUpdate Std{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, Std.SetReferenceNode(KDNTestChildNamed(m_spRoot, "Std.1")));
  ASSERT_EQ(S_OK, Std.AddInstanceNode(KDNTestChildNamed(m_spRoot, "Std.1")));
  ASSERT_EQ(S_OK, Std.AddInstanceNode(KDNTestChildNamed(m_spRoot, "A.2")));
  ASSERT_EQ("ok", Outcome(Std.ToXmlForPostProcUpdate(&usXml)));
  EXPECT_EQ("<o Note=\"a&lt;b &amp; &quot;c&quot; &apos;d&apos; &amp;amp;\"  Count=\"2\" >"
            "<a name=\"itemtype\">CAD Part</a><a name=\"id\">F-STD</a><relations></relations></o>",
            Narrow(usXml));

  // A document without PDM file object: no fragment, no error.
  KDNPsnNodeForUpdate New{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, New.SetReferenceNode(KDNTestChildNamed(m_spRoot, "New.1")));
  EXPECT_EQ("fail", Outcome(New.ToXmlForPostProcUpdate(&usXml)));
  EXPECT_EQ("", Narrow(usXml));
}

// What a node retrieves and lists for the update: each collection starts
// from an empty record, the affected-file lines name the files touched.
TEST_F(UpdateNodesCollect, RetrievedDataAndAffectedFiles) {
  Load(m_AllInPdm);
  const CATIProduct_var spA1 = KDNTestChildNamed(m_spRoot, "A.1");
  KDNPsnNodeForUpdate Node{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, Node.SetReferenceNode(spA1));
  ASSERT_EQ(S_OK, Node.AddInstanceNode(spA1));
  ASSERT_EQ(S_OK, Node.AddInstanceNode(KDNTestChildNamed(m_spRoot, "A.2")));
  ASSERT_EQ("ok", Outcome(Node.RetrieveData()));
  KDNRetrievedCatiaInfo* pInfo = nullptr;
  ASSERT_EQ(S_OK, Node.GetPreviouslyRetrievedData(&pInfo));
  const int iProperties = pInfo->m_ChangedCatiaProperties.Size();
  const int iStrings = pInfo->m_PropertySetStrings.Size();
  EXPECT_EQ("A.CATPart", Narrow(pInfo->m_usDocumentKey));
  EXPECT_TRUE(pInfo->m_spIProductOnPsnNode == spA1);
  ASSERT_EQ("ok", Outcome(Node.RetrieveData()));
  EXPECT_EQ(iProperties, pInfo->m_ChangedCatiaProperties.Size()) << "a second collection adds nothing";
  EXPECT_EQ(iStrings, pInfo->m_PropertySetStrings.Size());
  KDNRetrievedCatiaInfo* pAgain = pInfo;
  EXPECT_EQ(kdn_test::kAssertionFailed + "ppRetrievedCatiaInfo != NULL && *ppRetrievedCatiaInfo == NULL",
            Outcome(Node.GetPreviouslyRetrievedData(&pAgain)));

  CATListValCATUnicodeString Lines;
  Lines.Append("left over");
  ASSERT_EQ("ok", Outcome(Node.GetAffectedCatiaFileInfo(&Lines, FALSE)));
  ASSERT_EQ(1, Lines.Size()) << "two instances of the reference's part number: one line";
  EXPECT_EQ("A (CAD Part)", Narrow(Lines[1]));
  ASSERT_EQ("ok", Outcome(Node.GetAffectedCatiaFileInfo(&Lines, TRUE)));
  EXPECT_EQ(0, Lines.Size());

  // Instances under other part numbers get a line each, in their order; the
  // reference's own line follows them only when an instance carries its part
  // number.
  KDNPsnNodeForUpdate Mixed{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, Mixed.SetReferenceNode(spA1));
  ASSERT_EQ(S_OK, Mixed.AddInstanceNode(KDNTestChildNamed(m_spRoot, "Std.1")));
  ASSERT_EQ(S_OK, Mixed.AddInstanceNode(KDNTestChildNamed(m_spRoot, "A.2")));
  ASSERT_EQ(S_OK, Mixed.AddInstanceNode(KDNTestChildNamed(m_spRoot, "New.1")));
  ASSERT_EQ("ok", Outcome(Mixed.GetAffectedCatiaFileInfo(&Lines, FALSE)));
  std::vector<std::string> Texts;
  for (int i = 1; i <= Lines.Size(); i++) Texts.push_back(Narrow(Lines[i]));
  EXPECT_EQ((std::vector<std::string>{"STD (CAD Part)", "NEW (CAD Part)", "A (CAD Part)"}), Texts);
  KDNPsnNodeForUpdate Others{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, Others.SetReferenceNode(spA1));
  ASSERT_EQ(S_OK, Others.AddInstanceNode(KDNTestChildNamed(m_spRoot, "Std.1")));
  ASSERT_EQ("ok", Outcome(Others.GetAffectedCatiaFileInfo(&Lines, FALSE)));
  ASSERT_EQ(1, Lines.Size()) << "no instance of the reference's part number: no line for it";
  EXPECT_EQ("STD (CAD Part)", Narrow(Lines[1]));

  CATUnicodeString usPsnPartNumber, usFileName, usPdmPartNumber, usPdmFileName;
  ASSERT_EQ("ok", Outcome(Node.GetKeyStringInfo(&usPsnPartNumber, &usFileName, &usPdmPartNumber, &usPdmFileName)));
  EXPECT_EQ("A | A.CATPart | A", Narrow(usPsnPartNumber) + " | " + Narrow(usFileName) + " | " + Narrow(usPdmPartNumber));
  ASSERT_EQ(S_OK, Psn(spA1)->ClearRetrievedCatiaInfo());
}

// The strings that name a node in traces and in the rename check read the
// reference's part number without recording it on the reference's link: a
// part number changed before them is still reported once there, whether
// tracing is on (the upload list then reads them too) or off. (The PDM file
// object they look up is the one the upload list looks up in any case.)
TEST_F(UpdateNodesCollect, NamingANodeLeavesAPartNumberChangeToBeReported) {
  struct Row {
    const char* pcTrace;
    const char* pcInstance;
  } Rows[] = {{nullptr, "Std.1"}, {"ON1", "New.1"}};
  Load(m_AllInPdm);
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcTrace ? r.pcTrace : "tracing off");
    const CATIProduct_var spInstance = KDNTestChildNamed(m_spRoot, r.pcInstance);
    ASSERT_TRUE(!!spInstance);
    const CATIProduct_var spReference = spInstance->GetReferenceProduct();
    const KDNILinkToKdn_var spLink(spReference);
    ASSERT_TRUE(!!spLink);
    CATUnicodeString usLinked;
    CATBoolean bChanged = FALSE;
    ASSERT_EQ(S_OK, spLink->GetCatiaPartNumberForLink(&usLinked, FALSE, &bChanged));
    const std::string OldNumber = Narrow(usLinked);
    spReference->SetPartNumber((OldNumber + "-R").c_str());

    if (r.pcTrace) setenv("KDN_DEBUG", r.pcTrace, 1);
    KDNDebugUtil::ResetTraceStateForTests();
    { KDNDebugUtil First("UpdateNodesCollect::Naming", 1); }
    KDNPsnNodeForUpdate Node{KDNIPdmUpdCtx_var()};
    ASSERT_EQ(S_OK, Node.SetReferenceNode(spInstance));
    ASSERT_EQ(S_OK, Node.AddInstanceNode(spInstance));
    CATUnicodeString usPsnPartNumber, usFileName, usPdmPartNumber, usPdmFileName;
    const std::string Named =
        Outcome(Node.GetKeyStringInfo(&usPsnPartNumber, &usFileName, &usPdmPartNumber, &usPdmFileName));
    unsetenv("KDN_DEBUG");
    KDNDebugUtil::ResetTraceStateForTests();
    ASSERT_EQ("ok", Named);
    EXPECT_EQ(OldNumber + "-R", Narrow(usPsnPartNumber));

    ASSERT_EQ(S_OK, spLink->GetCatiaPartNumberForLink(&usLinked, FALSE, &bChanged));
    EXPECT_EQ(OldNumber + "-R", Narrow(usLinked));
    EXPECT_TRUE(bChanged) << "the change is left for the check of the modified marks";
    ASSERT_EQ(S_OK, spLink->GetCatiaPartNumberForLink(&usLinked, FALSE, &bChanged));
    EXPECT_FALSE(bChanged) << "and reported once";
  }
}

// Placements a node collected are deleted with its last copy, not left
// to nobody.
TEST_F(UpdateNodesCollect, PlacementsGoWithTheLastCopyOfTheNode) {
  Load(m_AllInPdm);
  // The root and the shared part in PDM, the two instances as its BOM
  // relations placed elsewhere than in CATIA: their placements are
  // collected.
  std::string Xml = kdn_model_pdm_test::ObjectXml("P-ROOT", "Assembly", KdnInfoXml({{"CatiaPartNumber", "ROOT"}})) +
                    kdn_model_pdm_test::ObjectXml("P-A", "Component", KdnInfoXml({{"CatiaPartNumber", "A"}}));
  for (const char* Instance : {"A.1", "A.2"}) {
    kdn_model_pdm_test::Entries Info = {{"CatiaInstanceName", Instance}};
    for (const char* Cell : {"11", "12", "13", "21", "22", "23", "31", "32", "33", "41", "42", "43"})
      Info.push_back({std::string("CatiaMatrix") + Cell,
                      Cell[0] == Cell[1] ? "1.0" : std::string(Cell) == "41" ? "5.0" : "0.0"});
    Xml += kdn_model_pdm_test::RelationXml(
        (std::string("R-") + Instance).c_str(), "Part BOM",
        kdn_model_pdm_test::AttrXml("itemtype", "Part BOM") + kdn_model_pdm_test::AttrXml("source_id", "P-ROOT") +
            kdn_model_pdm_test::AttrXml("related_id", "P-A") + KdnInfoXml(Info));
  }
  ReadIntoGlobalContainer(Xml);
  for (const char* Key : {"P-ROOT", "P-A"}) ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(GlobalPdmNode(Key))) << Key;
  for (const char* Instance : {"A.1", "A.2"})
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(
                        KDNIPdmRelNode_var(GlobalPdmNode((std::string("R-") + Instance).c_str())), "ROOT", Instance,
                        Instance))
        << Instance;
  KDNPsnNodeForUpdate* pNode = new KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var());
  ASSERT_EQ(S_OK, pNode->SetReferenceNode(m_spRoot));
  ASSERT_EQ("ok", Outcome(pNode->RetrieveData()));
  KDNPsnNodeForUpdate Copy(*pNode);
  delete pNode;
  KDNRetrievedCatiaInfo* pInfo = nullptr;
  ASSERT_EQ(S_OK, Copy.GetPreviouslyRetrievedData(&pInfo));
  // The copy still reads them (the address sanitiser would see a freed one).
  ASSERT_EQ(2, pInfo->m_Trafos.Size());
  for (int i = 1; i <= pInfo->m_Trafos.Size(); i++) EXPECT_TRUE(pInfo->m_Trafos[i] != nullptr);
  EXPECT_EQ(pInfo->m_TrafoChildren.Size(), pInfo->m_Trafos.Size());
  // Collecting again starts from an empty record.
  ASSERT_EQ("ok", Outcome(Copy.RetrieveData()));
  EXPECT_EQ(2, pInfo->m_Trafos.Size());
  EXPECT_EQ(2, pInfo->m_TrafoChildren.Size());
  // The product node keeps the record until the update clears it.
  ASSERT_EQ(S_OK, Psn(m_spRoot)->ClearRetrievedCatiaInfo());
}

// A multishape product node keeps its document in the record, for the
// file data after the upload; without multishape use, or for a node that
// is no multishape, the record names no document.
TEST_F(UpdateNodesCollect, AMultishapeNodeRecordsItsDocument) {
  struct Row {
    const char* pcWhat;
    bool bUseMultishape, bMarked, bDocument;
  } const Rows[] = {
      {"multishape node", true, true, true},
      {"no multishape node", true, false, false},
      {"multishape not in use", false, true, false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcWhat);
    // The node is marked in a multishape session; the switch is read once
    // per session.
    KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    StoreSession([&] {
      KDNSessionAttrs WithMultishape = Attrs;
      WithMultishape.push_back({"UseMultishape", "true"});
      return WithMultishape;
    }());
    Load(m_AllInPdm);
    const CATIProduct_var spA1 = KDNTestChildNamed(m_spRoot, "A.1");
    if (r.bMarked) ASSERT_EQ(S_OK, Psn(spA1)->SetIsMultishapeNode(TRUE));
    if (!r.bUseMultishape) {
      KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
      StoreSession(Attrs);
      ASSERT_FALSE(KDNPdmSessionUtil::UseMultishape());
    }
    KDNPsnNodeForUpdate Node{KDNIPdmUpdCtx_var()};
    ASSERT_EQ(S_OK, Node.SetReferenceNode(spA1));
    ASSERT_EQ(S_OK, Node.AddInstanceNode(spA1));
    ASSERT_EQ("ok", Outcome(Node.RetrieveData()));
    KDNRetrievedCatiaInfo* pInfo = nullptr;
    ASSERT_EQ(S_OK, Node.GetPreviouslyRetrievedData(&pInfo));
    EXPECT_EQ(r.bDocument ? Doc("A.CATPart") : nullptr, pInfo->m_pDocPtrInSession);
    ASSERT_EQ(S_OK, Psn(spA1)->ClearRetrievedCatiaInfo());
    m_spRoot = NULL_var;
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
  }
}

// The registry marks a collection writes (here: the children of a changed
// structure-archive root become its content) are undone when the collector
// goes, unless the run kept them for its upload.
TEST_F(UpdateNodesCollect, RegistryMarksOfACollectionDoNotOutliveACancelledRun) {
  KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
  Attrs.push_back({"UseArchives", "true"});
  StoreSession(Attrs);
  for (const bool bKeep : {false, true}) {
    SCOPED_TRACE(bKeep ? "kept" : "cancelled");
    Load({"ROOT.CATProduct"});
    // The root only (by part number): its children are not content yet.
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(CATUnicodeString("ROOT"), TRUE, "ROOT.RVQArchive"));
    Doc("ROOT.CATProduct")->SetDirty(TRUE);
    const CATIProduct_var spB1 = KDNTestChildNamed(KDNTestChildNamed(m_spRoot, "Sub.1"), "B.1");
    {
      KDNPsnNodeForUpdateInfo Info{KDNIPdmUpdCtx_var()};
      ASSERT_EQ("ok", Outcome(Info.GetUpdateInformationAboutPsnRefNode(m_spRoot, FALSE, TRUE)));
      Table W, R, N;
      CATListValCATBaseUnknown_var Vis;
      ASSERT_EQ("ok", Outcome(Info.GetPsnNodeUpdateInformation(&W.Ht, &R.Ht, &N.Ht, &Vis, NULL, NULL, NULL, NULL)));
      EXPECT_EQ("writable:\n1 ROOT.CATProduct []\n", "writable:\n" + Nodes(W.Ht, Folder()));
      unsigned char bContent = FALSE;
      CATUnicodeString usArchive;
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent(spB1, &bContent, &usArchive));
      EXPECT_EQ("1 ROOT.RVQArchive", std::to_string(bContent) + " " + Narrow(usArchive)) << "marked while collecting";
      if (bKeep) Info.KeepRegistryMarks();
    }
    unsigned char bContent = 7;
    CATUnicodeString usArchive;
    const HRESULT hr = g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent(spB1, &bContent, &usArchive);
    kdn_test::ErrorKey(hr);
    EXPECT_EQ(bKeep ? "1 ROOT.RVQArchive" : "0 ", std::to_string(bContent) + " " + Narrow(usArchive));
    m_spRoot = NULL_var;
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
  }
}

// A changed structure-archive root cannot take a child that is content of
// another archive, nor one with PDM objects of its own: the sorting ends
// with the message that names the child and the archive, and sorts nothing.
TEST_F(UpdateNodesCollect, AnArchiveRootRefusesTheContentOfAnotherArchive) {
  KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
  Attrs.push_back({"UseArchives", "true"});
  StoreSession(Attrs);
  Load(m_AllInPdm);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(CATUnicodeString("ROOT"), TRUE, "ROOT.RVQArchive"));
  ASSERT_EQ(S_OK,
            g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent(CATUnicodeString("A.CATPart"), TRUE, "OTHER.RVQArchive"));
  Doc("ROOT.CATProduct")->SetDirty(TRUE);
  KDNPsnNodeForUpdateInfo Info{KDNIPdmUpdCtx_var()};
  ASSERT_EQ("ok", Outcome(Info.GetUpdateInformationAboutPsnRefNode(m_spRoot, FALSE, TRUE)));
  Table W, R, N;
  CATListValCATBaseUnknown_var Vis;
  const HRESULT hr = Info.GetPsnNodeUpdateInformation(&W.Ht, &R.Ht, &N.Ht, &Vis, NULL, NULL, NULL, NULL);
  EXPECT_EQ("KDNMessageUtil.RvqArchiveContentUsedInStructure_1190", kdn_test::ErrorKey(hr));
  CATError* pError = CATError::CATGetLastError(hr);
  ASSERT_NE(pError, nullptr);
  EXPECT_EQ("The archive content \"A.CATPart\" is used in the structure \"OTHER.RVQArchive\".",
            Narrow(pError->GetNLSMessage()));
  pError->Release();
  kdn_test::ForgetError(hr);
  EXPECT_EQ(0, W.Ht.Size() + R.Ht.Size() + N.Ht.Size());

  // Content of the root's own archive is passed over; a child known to be
  // no archive content but with PDM objects of its own cannot become part
  // of it.
  ASSERT_EQ(S_OK,
            g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent(CATUnicodeString("A.CATPart"), TRUE, "ROOT.RVQArchive"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent(CATUnicodeString("B.CATPart"), FALSE, ""));
  const HRESULT hrPlm = Info.GetPsnNodeUpdateInformation(&W.Ht, &R.Ht, &N.Ht, &Vis, NULL, NULL, NULL, NULL);
  EXPECT_EQ("KDNMessageUtil.PlmObjectUsedInRvqArchive_1191", kdn_test::ErrorKey(hrPlm));
  pError = CATError::CATGetLastError(hrPlm);
  ASSERT_NE(pError, nullptr);
  EXPECT_EQ("The PLM object \"B\" (instance \"B.1\") cannot be part of the archive \"ROOT.RVQArchive\".",
            Narrow(pError->GetNLSMessage()));
  pError->Release();
  kdn_test::ForgetError(hrPlm);
  EXPECT_EQ(0, W.Ht.Size() + R.Ht.Size() + N.Ht.Size());
}

// The products and resources of a CATProcess document, from its process
// container: only product and part nodes, each kind only when the session
// names its relation.
TEST_F(UpdateNodesCollect, TheProcessChildrenComeFromItsContainer) {
  Load(m_AllInPdm);
  Write(m_ExMap / "LINE.CATProcess", "CATProcess",
        "link\tProcessProduct\tROOT.CATProduct\nlink\tProcessProduct\tA.CATPart\n"
        "link\tProcessResource\tB.CATPart\nlink\tProcessProduct\tNOTLOADED.CATPart\n"
        "link\tProcessProduct\tSHAPE.cgr\n");
  // A product item of another node type (a cgr) is left out.
  Write(m_ExMap / "SHAPE.cgr", "cgr", "product\t1\tSHAPE\n");
  CATDocument* pShape = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open((m_ExMap / "SHAPE.cgr").string().c_str(), pShape));
  CATDocument* pProcess = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open((m_ExMap / "LINE.CATProcess").string().c_str(), pProcess));
  auto Names = [](const CATListValCATBaseUnknown_var& List) {
    std::string Out;
    for (int i = 1; i <= List.Size(); i++) Out += (i > 1 ? "," : "") + Narrow(CATIProduct_var(List[i])->GetPartNumber());
    return Out;
  };
  struct Case {
    const char* product;
    const char* resources;
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{{"", "", "ok  / "},
                                         {"ProcProduct", "", "ok ROOT,A / "},
                                         {"ProcProduct", "ProcResource", "ok ROOT,A / B"}}) {
    KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
    Attrs.push_back({"CadProcessProductRelType", c.product});
    Attrs.push_back({"CadProcessResourcesRelType", c.resources});
    StoreSession(Attrs);
    CATListValCATBaseUnknown_var Products, Resources;
    const std::string Result = Outcome(KDNProcessUtil::GetProcessChildren(pProcess, &Products, &Resources));
    EXPECT_EQ(c.expected, Result + " " + Names(Products) + " / " + Names(Resources)) << c.product << c.resources;
  }
  // A document without a process container.
  CATListValCATBaseUnknown_var Products, Resources;
  EXPECT_EQ(kdn_test::kAssertionFailed + "piProcessCont != NULL",
            Outcome(KDNProcessUtil::GetProcessChildren(Doc("A.CATPart"), &Products, &Resources)));

  // A product item without this system's product node data fails the call
  // at once; the items listed before it stay in the caller's list.
  Write(m_ExMap / "FOREIGN.CATDrawing", "CATDrawing", "");
  CATDocument* pForeign = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open((m_ExMap / "FOREIGN.CATDrawing").string().c_str(), pForeign));
  ForeignProduct* pForeignProduct = new ForeignProduct();
  pForeign->AddRoot(pForeignProduct);
  pForeignProduct->Release();
  Write(m_ExMap / "LINE2.CATProcess", "CATProcess",
        "link\tProcessProduct\tA.CATPart\nlink\tProcessProduct\tFOREIGN.CATDrawing\n"
        "link\tProcessProduct\tROOT.CATProduct\n");
  CATDocument* pProcess2 = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open((m_ExMap / "LINE2.CATProcess").string().c_str(), pProcess2));
  CATListValCATBaseUnknown_var Products2, Resources2;
  const std::string Result = Outcome(KDNProcessUtil::GetProcessChildren(pProcess2, &Products2, &Resources2));
  EXPECT_EQ("NoInterfaceERR_1002 spIPsnNode A", Result + " " + Names(Products2));
}

// The current-window entry: a product window is collected through its root
// like the reference-node entry; a drawing not in PDM is one node of its own,
// keyed by its file name; each call starts from an empty collector.
TEST_F(UpdateNodesCollect, TheCurrentWindowEntryByDocumentType) {
  Load(m_AllInPdm);
  Doc("A.CATPart")->SetDirty(TRUE);
  Write(m_ExMap / "D-7.CATDrawing", "CATDrawing", "");
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open((m_ExMap / "D-7.CATDrawing").string().c_str(), pDrawing));
  CATApplicationFrame::CreateFrame();
  const CATIEditor_var spRootEditor(Doc("ROOT.CATProduct")), spDrawingEditor(pDrawing);
  ASSERT_TRUE(!!spRootEditor && !!spDrawingEditor);
  CATFrmWindow* pRootWindow = spRootEditor->GetEditor()->CreateDefaultWindow();
  ASSERT_TRUE(pRootWindow != nullptr);

  KDNPsnNodeForUpdateInfo Info{KDNIPdmUpdCtx_var()};
  CATHashTabKDNHashTablePsnNodeForUpdateValue* pHt = nullptr;
  ASSERT_EQ("ok", Outcome(Info.GetUpdateInformationAboutCurrentPsnWindow(FALSE, TRUE, &pHt, FALSE)));
  ASSERT_TRUE(pHt != nullptr);
  // The same nodes, sorted the same way, as the reference-node entry on
  // the window's root.
  const int iNodes = pHt->Size();
  EXPECT_GT(iNodes, 0);
  {
    Table W, R, N;
    CATListValCATBaseUnknown_var Vis;
    ASSERT_EQ("ok", Outcome(Info.GetPsnNodeUpdateInformation(&W.Ht, &R.Ht, &N.Ht, &Vis, NULL, NULL, NULL, NULL)));
    EXPECT_EQ(CollectAndSort(), "writable:\n" + Nodes(W.Ht, Folder()) + "read-only:\n" + Nodes(R.Ht, Folder()) +
                                    "new:\n" + Nodes(N.Ht, Folder()));
  }

  ASSERT_TRUE(spDrawingEditor->GetEditor()->CreateDefaultWindow() != nullptr);
  ASSERT_EQ("ok", Outcome(Info.GetUpdateInformationAboutCurrentPsnWindow(FALSE, TRUE, &pHt, FALSE)));
  EXPECT_EQ(std::to_string(iNodes + 1) + " D-7.CATDrawing []\n", Nodes(*pHt, Folder()))
      << "emptied, and the counter goes on";
  CATListValKDNPsnNodeForUpdate Sorted;
  ASSERT_EQ(S_OK, KDNPsnNodeForUpdateInfo::GetSortedList(*pHt, &Sorted));
  ASSERT_EQ(1, Sorted.Size());
  CATListValCATUnicodeString Lines;
  ASSERT_EQ("ok", Outcome(Sorted[1].GetAffectedCatiaFileInfo(&Lines, FALSE)));
  ASSERT_EQ(1, Lines.Size());
  EXPECT_EQ("D-7 (CAD Drawing)", Narrow(Lines[1]));

  CATApplicationFrame::DeleteFrame();
}

// The window of a run: the one current when the run's context was made is
// collected although another one is current now, unless the update is not
// modal ("UseModalUpdateCmd" "false" in any letter case) or the run
// duplicates a structure; then the current window is.
TEST_F(UpdateNodesCollect, TheCurrentWindowEntryTakesTheWindowOfTheRun) {
  struct Row {
    const char* pcWhat;
    std::vector<std::pair<std::string, std::string>> Settings;
    bool bDuplicate;
    bool bCurrent;  // the current (drawing) window collected, else the saved (product) one
  };
  const Row Rows[] = {
      {"the saved window", {}, false, false},
      {"modal: the saved window", {{"UseModalUpdateCmd", "true"}}, false, false},
      {"not modal: the current window", {{"UseModalUpdateCmd", "false"}}, false, true},
      {"not modal in any letter case", {{"UseModalUpdateCmd", "False"}}, false, true},
      {"duplicating: the current window", {}, true, true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcWhat);
    Settings(r.Settings);
    Load(m_AllInPdm);
    Doc("A.CATPart")->SetDirty(TRUE);
    Write(m_ExMap / "D-7.CATDrawing", "CATDrawing", "");
    CATDocument* pDrawing = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::Open((m_ExMap / "D-7.CATDrawing").string().c_str(), pDrawing));
    CATApplicationFrame::CreateFrame();
    const CATIEditor_var spRootEditor(Doc("ROOT.CATProduct")), spDrawingEditor(pDrawing);
    ASSERT_TRUE(!!spRootEditor && !!spDrawingEditor);
    ASSERT_TRUE(spRootEditor->GetEditor()->CreateDefaultWindow() != nullptr);
    KDNIPdmUpdCtx_var spIPdmUpdCtx;
    ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("window of the run", &spIPdmUpdCtx));
    spIPdmUpdCtx->IsInDuplicateProcess(r.bDuplicate ? TRUE : FALSE);
    ASSERT_TRUE(spDrawingEditor->GetEditor()->CreateDefaultWindow() != nullptr);
    {
      KDNPsnNodeForUpdateInfo Info{spIPdmUpdCtx};
      CATHashTabKDNHashTablePsnNodeForUpdateValue* pHt = nullptr;
      ASSERT_EQ("ok", Outcome(Info.GetUpdateInformationAboutCurrentPsnWindow(FALSE, TRUE, &pHt, FALSE)));
      ASSERT_TRUE(pHt != nullptr);
      const std::string Collected = Nodes(*pHt, Folder());
      EXPECT_EQ(r.bCurrent, Collected.find("D-7.CATDrawing") != std::string::npos) << Collected;
      EXPECT_EQ(!r.bCurrent, Collected.find("A.CATPart") != std::string::npos) << Collected;
    }
    spIPdmUpdCtx = NULL_var;
    CATApplicationFrame::DeleteFrame();
    m_spRoot = NULL_var;
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
  }
}

// A run that writes only multishape documents, with nothing read-only or
// new, is marked for the server's special multishape permissions
// ("OnlyMultishapeNodesModified" of the run's update context); a writable
// document that is no multishape, or a session without those permissions,
// marks it otherwise or not at all.
TEST_F(UpdateNodesCollect, ARunOfMultishapeDocumentsOnlyIsMarkedForTheSpecialPermissions) {
  struct Case {
    const char* pcCase;
    bool bSpecialPermissions;
    std::vector<std::string> Multishape, Dirty;
    const char* pcMark;  // "" when the run carries no mark
  };
  const Case Cases[] = {
      {"only multishape documents", true, {"A.1"}, {"A.CATPart"}, "true"},
      {"one writable document is no multishape", true, {"A.1"}, {"A.CATPart", "B.CATPart"}, "false"},
      {"no special permissions", false, {"A.1"}, {"A.CATPart"}, ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.pcCase);
    KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
    Attrs.push_back({"UseMultishape", "true"});
    Attrs.push_back({"MultishapeSpecialPermissions", C.bSpecialPermissions ? "true" : "false"});
    StoreSession(Attrs);
    std::vector<std::string> InPdm = m_AllInPdm;
    InPdm.push_back("NEW.CATPart");
    Load(InPdm);
    for (const std::string& Instance : C.Multishape)
      ASSERT_EQ(S_OK, Psn(KDNTestChildNamed(m_spRoot, Instance.c_str()))->SetIsMultishapeNode(TRUE));
    for (const std::string& Name : C.Dirty) Doc(Name.c_str())->SetDirty(TRUE);
    KDNIPdmUpdCtx_var spIPdmUpdCtx;
    ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("multishape marks", &spIPdmUpdCtx));
    KDNPsnNodeForUpdateInfo Info{spIPdmUpdCtx};
    ASSERT_EQ("ok", Outcome(Info.GetUpdateInformationAboutPsnRefNode(m_spRoot, FALSE, TRUE)));
    Table W, R, N;
    CATListValCATBaseUnknown_var Vis;
    ASSERT_EQ("ok", Outcome(Info.GetPsnNodeUpdateInformation(&W.Ht, &R.Ht, &N.Ht, &Vis, NULL, NULL, NULL, NULL)));
    EXPECT_EQ(W.Ht.Size(), static_cast<int>(C.Dirty.size()));
    EXPECT_EQ(R.Ht.Size() + N.Ht.Size(), 0);
    CATBoolean bFound = FALSE;
    const CATUnicodeString usMark = spIPdmUpdCtx->GetUpdInfoAttrVal("OnlyMultishapeNodesModified", &bFound);
    EXPECT_EQ(bFound ? Narrow(usMark) : std::string(), C.pcMark);
    m_spRoot = NULL_var;
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
    KDNIPdmNodeCont_var spCont;
    if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont))) spCont->Cleanup();
  }
}

}  // namespace kdn_update_nodes_collect_test
