// The new-node synchronisation of one PDM relation under ASM: instances kept
// when their type is right (or none is asked for), replaced when it is not,
// attached when missing, named as PDM says or as CATIA gave, with the lists
// of kept and added names and the refresh flag for the caller.

#include <string>

#include "CATErrorMacros.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtil.h"
#include "KDNSyncUtilTestAccess.h"

namespace sync_newnode_test {

using kdn_test::Join;
using kdn_test::Outcome;

class SyncNewNode : public SyncTest {
 protected:
  // The nested calls record the references they synchronised, as a load
  // does; the load command empties them.
  void TearDown() override {
    kdn_sync_test::ResetProcessedReferences();
    SyncTest::TearDown();
  }
  void SetUp() override {
    SyncTest::SetUp();
    LoadPdm("FA (CATProduct file ASM.CATProduct, pn=ASM, KdnVersion=1, KdnPdmFileObjInfo=ASM/CATProduct)\n"
            "FA -[CAD:A.1,A.2,A.3 | key=RA]-> FP (CATPart file P.CATPart, pn=P, KdnVersion=1, KdnPdmFileObjInfo=P/CATPart)\n"
            "FA -[CAD:A.1 | key=RALL]-> FP\n"
            "FA -[CAD:B.1 | key=RB]-> FB (CATPart file B.CATPart, pn=B, KdnVersion=1, KdnPdmFileObjInfo=B/CATPart)\n"
            "FA -[CAD:C.1 | key=RC]-> FC (CATDrawing file C.CATDrawing, pn=C, KdnVersion=1, KdnPdmFileObjInfo=C/CATDrawing)\n"
            "FA -[CAD | key=RE, CatiaInstanceName=]-> FE (CATPart file E.CATPart, pn=E, KdnVersion=1, KdnPdmFileObjInfo=E/CATPart)\n"
            "FA -[CAD:X!Y:S.1 | key=RS]-> FS (CATPart file S.CATPart, pn=S, KdnVersion=1, KdnPdmFileObjInfo=S/CATPart)\n"
            "FA -[CAD:T.1,T.2 | key=RT]-> FT (CATProduct file T.CATProduct, pn=T, KdnVersion=1, "
            "KdnPdmFileObjInfo=T/CATProduct)\n"
            "FA -[CAD:T.3 | key=RT3]-> FT\n"
            "FT -[CAD:L.1 | key=RL]-> FL (CATPart file L.CATPart, pn=L, KdnVersion=1, KdnPdmFileObjInfo=L/CATPart)\n");
    ShowInWindow("FA");
    BuildCatia("ASM.CATProduct\n"
               "  A.1 P.CATPart\n"
               "  B.1 BX.CATProduct\n"
               "  C.1 C.CATPart\n");
    for (const char* pcName : {"B", "E", "S"})
      WriteExMapFile(std::string(pcName) + ".CATPart",
                     std::string("CATStandInDocument\t1\tCATPart\nproduct\t1\t") + pcName + "\nend\n");
  }
  // One call for the relation under ASM, with ASM's children as the
  // surplus handling reads them: outcome, kept names, added names, refresh.
  std::string NewNode(const char* iRelationKey, KDNContextProcess eContext = KDN_CONTEXT_PROCESS_LOAD) {
    CATListValCATBaseUnknown_var Children;
    CATListValCATUnicodeString Names, ShortNames, Kept, Added;
    EXPECT_EQ(S_OK, KDNSyncUtilTestAccess::GetDirectChildrenAndInstanceNames(m_spRoot, &Children, &Names, &ShortNames));
    Kept.Append("stale");
    Added.Append("stale");
    KDNIRepNode_var spRel = Rep(iRelationKey);
    CATIProduct_var spParent = m_spRoot;
    unsigned char bReset = FALSE, bRefresh = 7;
    const unsigned char bTemporary = FALSE, bBomMode = FALSE;
    const HRESULT hr = KDNSyncUtil::SynchronizeNewKdnNode(
        &m_spLoadCtx, NULL, NULL, &spRel, &spParent, &bReset, &Kept, &Added, bTemporary, "", bBomMode,
        eContext, Children, Names, ShortNames, &bRefresh);
    return Outcome(hr) + " kept[" + Join(Kept) + "] added[" + Join(Added) + "] refresh " + std::to_string(bRefresh);
  }
};

TEST_F(SyncNewNode, InstancesAreKeptReplacedOrAttachedByNameAndType) {
  struct Row {
    const char *pcRelation, *Expected;
  } Rows[] = {
      // every name there with the right type: nothing to do
      {"RALL", "ok kept[A.1] added[] refresh 0"},
      // a drawing asks for no type: the instance stays whatever it is
      {"RC", "ok kept[C.1] added[] refresh 0"},
      // one name there, the two others attached, named, linked, synchronised
      {"RA", "ok kept[A.1] added[A.2|A.3] refresh 1"},
      // a CATProduct where a CATPart is asked for: replaced
      {"RB", "ok kept[] added[B.1] refresh 1"},
      // no instance name: the one CATIA gives, written to PDM at the update
      {"RE", "ok kept[] added[E.1] refresh 1"},
      // the name of an instance below embedded levels: its last part names it
      {"RS", "ok kept[] added[X!Y:S.1] refresh 1"},
  };
  for (const Row& R : Rows) EXPECT_EQ(R.Expected, NewNode(R.pcRelation)) << R.pcRelation;
  EXPECT_EQ("ASM [CATProduct] dirty\n"
            "  A.1 -> P [CATPart]\n"
            "  C.1 -> C [CATPart]\n"
            "  A.2 -> P [CATPart]\n"
            "  A.3 -> P [CATPart]\n"
            "  B.1 -> B [CATPart]\n"
            "  E.1 -> E [CATPart]\n"
            "  S.1 -> S [CATPart]\n",
            ProductTree());
  unsigned char bWrite = FALSE;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetWriteInstanceNameAtUpdate(Product("E.1"), &bWrite));
  EXPECT_TRUE(bWrite) << "the name CATIA gave is written to PDM at the update";
  // A renamed instance starts from the name PDM gave it: the update sees
  // no rename.
  std::string Original;
  for (const char* pcName : {"A.2", "A.3", "S.1"}) {
    CATUnicodeString usName;
    EXPECT_EQ(S_OK, KDNIPsnNode_var(Product(pcName))->GetOriginalInstanceName(&usName)) << pcName;
    Original += kdn_test::Narrow(usName) + " ";
  }
  EXPECT_EQ("A.2 A.3 S.1 ", Original);
}

// A child whose matching name carries the path of the fathers passed over
// is still found by its own name: it exists, nothing is attached.
TEST_F(SyncNewNode, AnInstanceFoundByItsOwnNameOnlyIsKept) {
  CATListValCATBaseUnknown_var Children;
  CATListValCATUnicodeString Names, ShortNames, Kept, Added;
  ASSERT_EQ(S_OK, KDNSyncUtilTestAccess::GetDirectChildrenAndInstanceNames(m_spRoot, &Children, &Names, &ShortNames));
  CATListValCATUnicodeString PathNames;
  for (int i = 1; i <= Names.Size(); i++) PathNames.Append(CATUnicodeString("Skipped/") + Names[i]);
  KDNIRepNode_var spRel = Rep("RALL");
  CATIProduct_var spParent = m_spRoot;
  unsigned char bReset = FALSE, bRefresh = 7;
  const unsigned char bFalse = FALSE;
  EXPECT_EQ("ok", Outcome(KDNSyncUtil::SynchronizeNewKdnNode(&m_spLoadCtx, NULL, NULL, &spRel, &spParent, &bReset,
                                                             &Kept, &Added, bFalse, "", bFalse,
                                                             KDN_CONTEXT_PROCESS_LOAD, Children, PathNames,
                                                             ShortNames, &bRefresh)));
  EXPECT_EQ("A.1", Join(Kept));
  EXPECT_EQ("", Join(Added));
  EXPECT_EQ(0, bRefresh);
}

TEST_F(SyncNewNode, ArgumentsAreCheckedFirst) {
  CATListValCATBaseUnknown_var Children;
  CATListValCATUnicodeString Names, ShortNames;
  KDNIRepNode_var spRel = Rep("RA"), spNull;
  CATIProduct_var spParent = m_spRoot;
  unsigned char bReset = FALSE, bRefresh = FALSE;
  const unsigned char bFalse = FALSE;
  EXPECT_EQ("NoInterfaceERR_1002 *pspIRepNodeOnKdnRelationNode",
            Outcome(KDNSyncUtil::SynchronizeNewKdnNode(NULL, NULL, NULL, &spNull, &spParent, &bReset, NULL, NULL, bFalse,
                                                       "", bFalse, KDN_CONTEXT_PROCESS_LOAD, Children, Names,
                                                       ShortNames, &bRefresh)));
  EXPECT_EQ("AssertionFailedERR_1003 pbRefreshExistingChildInformation != NULL",
            Outcome(KDNSyncUtil::SynchronizeNewKdnNode(NULL, NULL, NULL, &spRel, &spParent, &bReset, NULL, NULL, bFalse,
                                                       "", bFalse, KDN_CONTEXT_PROCESS_LOAD, Children, Names,
                                                       ShortNames, NULL)));
}

// What the stack shows inside each driver call, and a fault thrown there on
// request.
std::vector<std::string> g_Contexts;
bool g_bThrow = false;
void ContextProbe(const CATIProduct_var&, int iDepth) {
  CATUnicodeString usTop;
  kdn_test::ForgetError(KDNGlobVarsUtil::GetSynchronizeContext(&usTop));
  g_Contexts.push_back(std::to_string(iDepth) + ":" + kdn_test::Narrow(usTop));
  if (g_bThrow)
    CATThrow(KDNErrorUtil::NewInternalError(KDNErrorUtil::AssertionFailedKey, "injected", __FILE__, __LINE__));
}

TEST_F(SyncNewNode, TheNestedSynchronisationRunsInsideNewKdnNodeAndTheStackIsAsBeforeAfterIt) {
  KDNSyncUtilTestAccess::SetSynchronizeTreesProbe(&ContextProbe);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext("loadStructure"));
  g_Contexts.clear();
  EXPECT_EQ("ok kept[] added[E.1] refresh 1", NewNode("RE"));
  EXPECT_EQ("1:newKdnNode", Join(kdn_test::ListOf(g_Contexts)));
  EXPECT_EQ("contexts=[loadStructure] write=0 processed=0 attrs=0", ProcessState());
  // The nested call fails: its failure is returned, the remaining names are
  // not handled, and the stack is as before.
  g_bThrow = true;
  g_Contexts.clear();
  EXPECT_EQ("AssertionFailedERR_1003 injected kept[A.1] added[A.2] refresh 1", NewNode("RA"));
  EXPECT_EQ("1:newKdnNode", Join(kdn_test::ListOf(g_Contexts)));
  EXPECT_EQ(nullptr, kdn_sync_test::ChildNamed(m_spRoot, "A.3").operator->()) << "A.3 is not handled";
  g_bThrow = false;
  // CATIA refuses the name PDM gives the new instance: the call fails there,
  // before the instance is linked or synchronised below.
  g_Contexts.clear();
  CATAsmFailNextRename(1);
  EXPECT_EQ("HResultFailedERR_1001 CATIProduct::SetPrdInstanceName kept[A.1|A.2] added[] refresh 1", NewNode("RA"));
  CATAsmFailNextRename(0);
  EXPECT_EQ("", Join(kdn_test::ListOf(g_Contexts)));
  KDNSyncUtilTestAccess::SetSynchronizeTreesProbe(nullptr);
  CATUnicodeString usContext;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::PopSynchronizeContext(&usContext));
  EXPECT_EQ("loadStructure", kdn_test::Narrow(usContext));
}

// The depths of the driver calls in one new-node synchronisation.
std::vector<int> g_Depths;
void DepthProbe(const CATIProduct_var&, int iDepth) { g_Depths.push_back(iDepth); }

TEST_F(SyncNewNode, BelowALoadTheNestedCallTakesOnlyTheNewInstanceAndItsDirectChildren) {
  // T.CATProduct holds L.1: synchronised in full, the call for T.1 goes on
  // to a call for L.1.
  WriteExMapFile("L.CATPart", "CATStandInDocument\t1\tCATPart\nproduct\t1\tL\nend\n");
  WriteExMapFile("T.CATProduct",
                 "CATStandInDocument\t1\tCATProduct\nproduct\t1\tT\ninstance\t1\tL.1\tfile\tL.CATPart\t\nend\n");
  KDNSyncUtilTestAccess::SetSynchronizeTreesProbe(&DepthProbe);
  struct Row {
    const char* pcRelation;
    KDNContextProcess eContext;
    const char* pcExpected;  // the outcome, then the depths of the driver calls
  } Rows[] = {
      // a load's context: the new instance and the information of its children only
      {"RT", KDN_CONTEXT_PROCESS_LOAD, "ok kept[] added[T.1|T.2] refresh 1 depths 1 1"},
      // the default context: the new instance's structure in full
      {"RT3", KDN_CONTEXT_PROCESS_DEFAULT, "ok kept[] added[T.3] refresh 1 depths 1 2"},
  };
  for (const Row& R : Rows) {
    g_Depths.clear();
    std::string Text = NewNode(R.pcRelation, R.eContext) + " depths";
    for (int iDepth : g_Depths) Text += " " + std::to_string(iDepth);
    EXPECT_EQ(R.pcExpected, Text) << R.eContext;
  }
  KDNSyncUtilTestAccess::SetSynchronizeTreesProbe(nullptr);
}

// The children PDM gives a new product that its document lacks are attached
// below it by the nested synchronisation.
TEST_F(SyncNewNode, TheNestedSynchronisationAttachesWhatTheNewProductLacks) {
  WriteExMapFile("L.CATPart", "CATStandInDocument\t1\tCATPart\nproduct\t1\tL\nend\n");
  WriteExMapFile("T.CATProduct", "CATStandInDocument\t1\tCATProduct\nproduct\t1\tT\nend\n");
  EXPECT_EQ("ok kept[] added[T.3] refresh 1", NewNode("RT3", KDN_CONTEXT_PROCESS_DEFAULT));
  EXPECT_NE(std::string::npos, ProductTree().find("  T.3 -> T [CATProduct] dirty\n    L.1 -> L [CATPart]\n"))
      << ProductTree();
}

// The new-node synchronisation in BOM mode, one relation under the root.
class SyncNewNodeBom : public SyncTest {
 protected:
  void TearDown() override {
    kdn_sync_test::ResetProcessedReferences();
    SyncTest::TearDown();
  }
  // One call for the relation under the root, in BOM mode unless told.
  HRESULT NewNode(const char* pcRelation, unsigned char bBomMode = TRUE) {
    CATListValCATBaseUnknown_var Children;
    CATListValCATUnicodeString Names, ShortNames, Kept, Added;
    EXPECT_EQ(S_OK,
              KDNSyncUtilTestAccess::GetDirectChildrenAndInstanceNames(m_spRoot, &Children, &Names, &ShortNames));
    KDNIRepNode_var spRel = Rep(pcRelation);
    CATIProduct_var spParent = m_spRoot;
    unsigned char bReset = FALSE, bRefresh = FALSE;
    const unsigned char bTemporary = FALSE;
    return KDNSyncUtil::SynchronizeNewKdnNode(&m_spLoadCtx, NULL, NULL, &spRel, &spParent, &bReset, &Kept, &Added,
                                              bTemporary, "", bBomMode, KDN_CONTEXT_PROCESS_LOAD, Children, Names,
                                              ShortNames, &bRefresh);
  }
};

// A part whose main file is a CATProduct: the new product gets the part's
// auxiliary files below it.
TEST_F(SyncNewNodeBom, ANewProductOfAPartGetsItsAuxiliaryFiles) {
  UsePartMainFiles();
  const std::string Main = "<pdmTreeObjPartToFileInfo partClass=\"Component\" fileClass=\"CATPart\" fileType=\"Main\"/>";
  m_SchemaXml.Replace(Main, Main + "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"CATPart\" "
                                   "fileType=\"Auxiliary\"/>");
  InstallSchema();
  Session({{"UseBomPartStructure", "true"}});
  LoadPdm(
      "PT (Assembly, pn=TOP)\n"
      "PT -[BOM:S.1 | key=RS]-> P (Assembly, pn=MAIN)\n"
      "P -[DOC | key=PD]-> F (CATProduct file MAIN.CATProduct, pn=MAIN, KdnVersion=1, "
      "KdnPdmFileObjInfo=MAIN/CATProduct)\n"
      "P -[DOC | key=PA]-> A1 (CATPart file AUX.CATPart, pn=AUX, KdnVersion=1, KdnPdmFileObjInfo=AUX/CATPart)\n"
      "F -[CAD:AUX.1 | key=S1]-> A1\n");
  ShowInWindow("PT");
  BuildCatia("TOP.CATProduct\n");
  WriteExMapFile("MAIN.CATProduct", "CATStandInDocument\t1\tCATProduct\nproduct\t1\tMAIN\nend\n");
  WriteExMapFile("AUX.CATPart", "CATStandInDocument\t1\tCATPart\nproduct\t1\tAUX\nend\n");
  EXPECT_EQ("ok", Outcome(NewNode("RS"))) << InfoList();
  EXPECT_EQ("TOP [CATProduct] dirty\n  S.1 -> MAIN [CATProduct] dirty\n    AUX.1 -> AUX [CATPart]\n", ProductTree());
  EXPECT_EQ("TOP:\nS.1: rel=RS CreatedAtLoad part=P file=F\nS.1/AUX.1: IsAuxFile CreatedAtLoad file=A1\n", Registry());
}

// A part without a main CATIA file whose part number is its parent's: the
// user is told before its new document is attached; a part of another
// number is attached without a word.
TEST_F(SyncNewNodeBom, APartNumberEqualToTheParentsIsToldBeforeTheAttach) {
  UsePartMainFiles();
  Session({{"UseBomPartStructure", "true"}});
  LoadPdm(
      "PT (Assembly, pn=TOP)\n"
      "PT -[BOM:Q.1 | key=RQ]-> PQ (Component, pn=Q)\n"
      "PT -[BOM:S.1 | key=RS]-> PS (Component, pn=TOP)\n");
  ShowInWindow("PT");
  BuildCatia("TOP.CATProduct\n");
  for (const char* pcRelation : {"RQ", "RS"}) {
    SCOPED_TRACE(pcRelation);
    m_pGlobal->m_InfoList.clear();
    const HRESULT hr = NewNode(pcRelation);
    const std::string Told = InfoList();
    if (std::string(pcRelation) == "RQ") {
      EXPECT_EQ("ok", Outcome(hr));
      EXPECT_EQ("", Told);
    } else {
      kdn_test::ForgetError(hr);
      EXPECT_NE(std::string::npos, Told.find("The part number \"TOP\" of ")) << Told;
    }
  }
}

// Outside the BOM road of a session with a BOM part structure, the files
// below a part's main CATProduct are its auxiliary files: a new one is linked
// as such.
TEST_F(SyncNewNodeBom, ANewFileBelowAMainCatProductIsLinkedAsAnAuxiliaryFile) {
  UsePartMainFiles();
  Session({{"UseBomPartStructure", "true"}});
  LoadPdm(
      "F (CATProduct file MAIN.CATProduct, pn=MAIN, KdnVersion=1, KdnPdmFileObjInfo=MAIN/CATProduct)\n"
      "F -[CAD:AUX.1 | key=S1]-> A1 (CATPart file AUX.CATPart, pn=AUX, KdnVersion=1, KdnPdmFileObjInfo=AUX/CATPart)\n");
  ShowInWindow("F");
  BuildCatia("MAIN.CATProduct\n");
  WriteExMapFile("AUX.CATPart", "CATStandInDocument\t1\tCATPart\nproduct\t1\tAUX\nend\n");
  EXPECT_EQ("ok", Outcome(NewNode("S1", FALSE))) << InfoList();
  EXPECT_EQ("MAIN [CATProduct] dirty\n  AUX.1 -> AUX [CATPart]\n", ProductTree());
  EXPECT_EQ("MAIN:\nAUX.1: rel=S1 IsAuxFile CreatedAtLoad file=A1\n", Registry());
}

// A part without a main CATIA file whose class has a drawing as its main
// file: no document of that type can stand for it in the structure, so the
// call fails before anything is attached.
TEST_F(SyncNewNodeBom, APartWhoseMainFileIsADrawingIsNotAttached) {
  UsePartMainFiles("CATDrawing");
  Session({{"UseBomPartStructure", "true"}});
  LoadPdm("PT (Assembly, pn=TOP)\nPT -[BOM:D.1 | key=RD]-> PD (Assembly, pn=DRW)\n");
  ShowInWindow("PT");
  BuildCatia("TOP.CATProduct\n");
  EXPECT_EQ("AssertionFailedERR_1003 usTarget == usCATPRODUCT || usTarget == usCATPART", Outcome(NewNode("RD")));
  EXPECT_EQ("TOP [CATProduct]\n", ProductTree());
}

// A standard part without a main CATIA file whose files are not downloaded:
// without a local folder for them the user is told to set one and nothing
// is attached; with one, the part's document is taken from there.
class SyncNewNodeStandardPart : public SyncNewNodeBom {
 protected:
  void Prepare(const std::string& iLocalDir) {
    m_SchemaXml.Add("<standardPartFiles download=\"false\"" +
                    (iLocalDir.empty() ? std::string() : " localDir=\"" + iLocalDir + "\"") + "/>");
    UsePartMainFiles();
    Session({{"UseBomPartStructure", "true"}});
    LoadPdm("PT (Assembly, pn=TOP)\nPT -[BOM:N.1 | key=RN]-> PN (Component, pn=STD, KdnIsStandardPart=true)\n");
    ShowInWindow("PT");
    BuildCatia("TOP.CATProduct\n");
  }
};

TEST_F(SyncNewNodeStandardPart, WithoutALocalFolderTheUserIsToldToSetOne) {
  Prepare("");
  EXPECT_EQ("KDNMessageUtil.NoStandardPartDirectorySet_1180", kdn_test::ErrorKey(NewNode("RN")));
  EXPECT_EQ("TOP [CATProduct]\n", ProductTree());
}

TEST_F(SyncNewNodeStandardPart, TheDocumentComesFromTheLocalFolder) {
  const std::string Local = (m_Folder / "standard-parts").string();
  ASSERT_EQ(0, ::mkdir(Local.c_str(), 0700));
  kdn_test::WriteFile(Local + "/STD.CATPart", "CATStandInDocument\t1\tCATPart\nproduct\t1\tSTD\nend\n");
  Prepare(Local);
  const std::string Before = ExMapFiles();
  EXPECT_EQ("ok", Outcome(NewNode("RN")));
  EXPECT_EQ("TOP [CATProduct] dirty\n  N.1 -> STD [CATPart]\n", ProductTree());
  EXPECT_EQ(Before, ExMapFiles()) << "nothing made in the exchange folder";
}

}  // namespace sync_newnode_test
