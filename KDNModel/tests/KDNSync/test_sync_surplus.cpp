// Surplus nodes on both sides of a matched pair: PDM relations without a
// CATIA child (nothing done when children are not to be added; registered
// with the names PDM gives or made up when CAD is master; attached when the
// child belongs to another authoring tool), CATIA children without a
// relation (set aside for the update, deactivated and hidden as the settings
// say), and the auxiliary CATIA files of a part (drawings and default 2D
// representations left out, a failed attach not stopping the others).

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "CATIPrdProperties.h"
#include "CATSettingRepository.h"

#include "KDNIPsnNode.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtil.h"

namespace sync_surplus_test {

using kdn_test::Narrow;
using kdn_test::Outcome;

class SyncSurplus : public SyncTest {
 protected:
  void TearDown() override {
    // The new-node synchronisation's nested calls record the references
    // they synchronised, as a load does; the load command empties them.
    kdn_sync_test::ResetProcessedReferences();
    if (m_bSettingPath) unsetenv("CATUserSettingPath");
    SyncTest::TearDown();
  }
  // The user's load options, read afresh from a settings folder of their own.
  void LoadOptions(int iActivateDeactivate, int iHideShow) {
    const std::filesystem::path Settings = m_Folder / ("settings-" + std::to_string(++m_iSettings));
    std::filesystem::create_directory(Settings);
    setenv("CATUserSettingPath", Settings.c_str(), 1);
    m_bSettingPath = true;
    KDNGlobVarsUtil::ReleaseProcessState();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
    KDNGlobVarsUtil::SetLoginOk(TRUE);
    CATSettingRepository* pOptions = CATSettingRepository::GetRepository("KDNOptions");
    ASSERT_TRUE(pOptions != nullptr);
    ASSERT_EQ(1, pOptions->WriteSetting("UseActivateDeactivate", &iActivateDeactivate));
    ASSERT_EQ(1, pOptions->WriteSetting("UseHideShow", &iHideShow));
    // Not both load options (their default): the two options decide.
    const int iBoth = 0;
    ASSERT_EQ(1, pOptions->WriteSetting("UseBothLoadOptions", &iBoth));
  }
  bool m_bSettingPath = false;
  int m_iSettings = 0;

  // "PDM structure relation" surplus handling under the root for the
  // relations' rep nodes.
  std::string ProdStruc(const std::vector<std::string>& iRelationKeys, unsigned char bAddChildren,
                        unsigned char* pbInstanceAdded, const CATIProduct_var& spParent = NULL_var,
                        const char* pcTempNamePrefix = nullptr) {
    CATListValCATBaseUnknown_var Surplus;
    for (const std::string& Key : iRelationKeys) Surplus.Append(Rep(Key));
    KDNIRepNode_var spParentRep = Rep("FA");
    CATIProduct_var spParentProduct = !spParent ? m_spRoot : spParent;
    unsigned char bReset = FALSE;
    // A prefix makes the load a temporary one.
    const unsigned char bTemporary = pcTempNamePrefix ? TRUE : FALSE, bBomMode = FALSE;
    return Outcome(KDNSyncUtil::ProcessSurplusProdStrucKdnNodes(&m_spLoadCtx, NULL, NULL, &spParentRep, &spParentProduct,
                                                               &Surplus, bAddChildren, &bReset, bTemporary,
                                                               pcTempNamePrefix ? pcTempNamePrefix : "",
                                                               pbInstanceAdded, bBomMode, KDN_CONTEXT_PROCESS_LOAD));
  }
  // The load registry's instance entry "<name>" of the instance "<parent
  // part number>/<instance name>": "-" when it has none.
  static std::string InstFlag(const char* iInstanceInfo, const char* iName) {
    for (unsigned char bPersistent : {TRUE, FALSE}) {
      CATUnicodeString usValue;
      const HRESULT hr = g_KDNLoadManager.GetInstAttr(iInstanceInfo, iName, &usValue, FALSE, "", "", bPersistent);
      kdn_test::ForgetError(hr);
      if (SUCCEEDED(hr) && !usValue.IsNull()) return Narrow(usValue);
    }
    return "-";
  }
  static std::string Relation(const char* iParentPartNumber, const char* iInstanceName) {
    KDNIPdmRelNode_var spRel;
    const HRESULT hr = g_KDNLoadManager.GetPdmRelationForInstance(iParentPartNumber, iInstanceName, &spRel);
    kdn_test::ForgetError(hr);
    const KDNIPdmNode_var spNode(spRel);
    return !spNode ? "-" : Narrow(spNode->GetPdmKey());
  }
  // IgnoreAtUpdateInst, WriteInstanceNameAtUpdate and the relation of an instance.
  static std::string Entry(const char* iParentPartNumber, const char* iInstanceName) {
    const std::string Info = std::string(iParentPartNumber) + "/" + iInstanceName;
    return InstFlag(Info.c_str(), "IgnoreAtUpdateInst") + " " + InstFlag(Info.c_str(), "WriteInstanceNameAtUpdate") +
           " " + Relation(iParentPartNumber, iInstanceName);
  }
  void ThreeRelations(const std::string& iExtraChild = "") {
    LoadPdm("FA (CATProduct file ASM.CATProduct, pn=ASM)\n"
            "FA -[CAD:Sub.1 | key=RS]-> FS (CATProduct file SUB.CATProduct, pn=SUB)\n"
            "FA -[CAD:X.1,X.2 | key=RX]-> FX (CATPart file X.CATPart, pn=X)\n"
            "FA -[CAD | key=RK, CatiaInstanceName=]-> FK (CATPart file K.CATPart, pn=K" + iExtraChild + ")\n");
    ShowInWindow("FA");
    BuildCatia("ASM.CATProduct\n"
               "  Sub.1 SUB.CATProduct\n"
               "  X.1 X.CATPart\n");
  }
};

TEST_F(SyncSurplus, WithoutAddingChildrenEveryRelationIsReadAndNothingDone) {
  ThreeRelations();
  const std::string Tree = ProductTree(), Files = ExMapFiles();
  unsigned char bAdded = 7;
  EXPECT_EQ("ok", ProdStruc({"RX", "RK"}, FALSE, &bAdded));
  EXPECT_EQ(7, bAdded);
  EXPECT_EQ(Tree, ProductTree());
  EXPECT_EQ(Files, ExMapFiles());
  EXPECT_EQ("- - -", Entry("ASM", "X.2"));
  // A rep node of no relation fails the call even so.
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmRelNode", ProdStruc({"FX"}, FALSE, &bAdded));
  // Arguments.
  CATListValCATBaseUnknown_var Surplus;
  KDNIRepNode_var spRep = Rep("FA"), spNullRep;
  CATIProduct_var spRoot = m_spRoot;
  unsigned char bReset = FALSE;
  const unsigned char bFalse = FALSE;
  EXPECT_EQ("NoInterfaceERR_1002 *pspIRepNodeOnParentKdnNode",
            Outcome(KDNSyncUtil::ProcessSurplusProdStrucKdnNodes(NULL, NULL, NULL, &spNullRep, &spRoot, &Surplus, TRUE,
                                                                 &bReset, bFalse, "", &bAdded, bFalse,
                                                                 KDN_CONTEXT_PROCESS_LOAD)));
  EXPECT_EQ("AssertionFailedERR_1003 pbInstanceAdded != NULL",
            Outcome(KDNSyncUtil::ProcessSurplusProdStrucKdnNodes(NULL, NULL, NULL, &spRep, &spRoot, &Surplus, TRUE,
                                                                 &bReset, bFalse, "", NULL, bFalse,
                                                                 KDN_CONTEXT_PROCESS_LOAD)));
}

TEST_F(SyncSurplus, WhenCadIsMasterTheMissingInstancesAreRegisteredNotAttached) {
  Session({{"UseCadIsMaster", "true"}});
  UseSettings({{"CadMasterAddUnknownInstanceNames", "TRUE"}});
  ThreeRelations();
  const std::string Tree = ProductTree(), Files = ExMapFiles();
  unsigned char bAdded = FALSE;
  EXPECT_EQ("ok", ProdStruc({"RX", "RK"}, TRUE, &bAdded));
  EXPECT_FALSE(bAdded);
  EXPECT_EQ(Tree, ProductTree()) << "CATIA is not changed";
  EXPECT_EQ(Files, ExMapFiles());
  // X.1 is there; X.2 is not: registered for the update. The relation
  // without an instance name gets the name of its key and position, written
  // to PDM at the update.
  EXPECT_EQ("- - -", Entry("ASM", "X.1"));
  EXPECT_EQ("false - RX", Entry("ASM", "X.2"));
  EXPECT_EQ("false true RK", Entry("ASM", "RK1"));
  CATListValCATUnicodeString Known;
  EXPECT_EQ(S_OK, m_spLoadCtx->GetAdditionalKnownInstances("ASM", &Known));
  EXPECT_EQ("X.2|RK1", kdn_test::Join(Known));
  EXPECT_EQ("", InfoList());

  // Below a CATPart no instance may be made up: told, nothing registered.
  g_KDNLoadManager.CleanAllHashtables();
  EXPECT_EQ("ok", ProdStruc({"RK"}, TRUE, &bAdded, Product("X.1")));
  EXPECT_EQ("W:[ (CATPart)] not allowed as child of [ASM/X.1] ... ignore child\n", InfoList());
  EXPECT_EQ("- - -", Entry("X", "RK1"));
  // Without an information list to tell it to, the call fails.
  CATListValCATBaseUnknown_var Surplus;
  Surplus.Append(Rep("RK"));
  KDNIRepNode_var spParentRep = Rep("FA");
  CATIProduct_var spParentProduct = Product("X.1");
  unsigned char bReset = FALSE;
  const unsigned char bFalse = FALSE;
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
  EXPECT_EQ("AssertionFailedERR_1003 pApplicationFrame != NULL",
            Outcome(KDNSyncUtil::ProcessSurplusProdStrucKdnNodes(&m_spLoadCtx, NULL, NULL, &spParentRep,
                                                                 &spParentProduct, &Surplus, TRUE, &bReset, bFalse, "",
                                                                 &bAdded, bFalse, KDN_CONTEXT_PROCESS_LOAD)));
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
  EXPECT_EQ("- - -", Entry("X", "RK1"));
}

TEST_F(SyncSurplus, ChildrenOfAnotherAuthoringToolAreAttachedEvenWhenCadIsMaster) {
  Session({{"UseCadIsMaster", "true"}});
  m_SchemaXml.Add("<checkForCadOwner value=\"true\"/>");
  InstallSchema();
  ThreeRelations(", @authoring_tool=NX");
  unsigned char bAdded = FALSE;
  EXPECT_EQ("ok", ProdStruc({"RX", "RK"}, TRUE, &bAdded));
  // RX is registered; FK is attached (linking it is the driver's).
  EXPECT_EQ("false - RX", Entry("ASM", "X.2"));
  EXPECT_EQ("ASM [CATProduct] dirty\n  Sub.1 -> SUB [CATProduct]\n  X.1 -> X [CATPart]\n  K.1 -> K [CATProduct] dirty\n",
            ProductTree());
}

// A temporary copy is attached whoever is master, and its instances never
// count as added to the structure.
TEST_F(SyncSurplus, ATemporaryLoadAttachesEvenWhenCadIsMasterAndAddsNoInstance) {
  Session({{"UseCadIsMaster", "true"}});
  ThreeRelations();
  unsigned char bAdded = FALSE;
  EXPECT_EQ("ok", ProdStruc({"RX", "RK"}, TRUE, &bAdded, NULL_var, "TMP_"));
  EXPECT_FALSE(bAdded);
  // Attached as temporary copies, which an update leaves out (the road where
  // CAD is master would only register X.2, for the update).
  EXPECT_EQ("ASM [CATProduct] dirty\n  Sub.1 -> SUB [CATProduct]\n  X.1 -> X [CATPart]\n"
            "  X.2 -> TMP_X [CATPart] dirty\n  TMP_K.1 -> TMP_K [CATPart] dirty\n",
            ProductTree());
  EXPECT_EQ("true - RX", Entry("ASM", "X.2"));
}

TEST_F(SyncSurplus, SurplusCatiaChildrenAreSetAsideAsTheSettingsSay) {
  ThreeRelations();
  // A shape child (its file is not there): its representation shows whether
  // it is active.
  CATIProduct_var spParent = m_spRoot, spShape;
  ASSERT_EQ("ok", Outcome(KDNPsnTreeUtil::AttachPsnNode("cgr", "SHAPE", "", FALSE, &spParent, &spShape, FALSE, "", NULL)));
  struct Row {
    const char* pcSessionDelete;  // "DeleteNotLoadedInstances"
    const char* pcRefFix;         // "DisableIgnoreAtUpdateRefFixAtLoad"
    int iActivate, iHide;         // the user's load options
    const char* pcExpected;       // registry, surplus names, product tree of the two children
  } Rows[] = {
      {"false", "false", 1, 0,
       "X.1: IgnoreAtUpdateInst | SHAPE.1: IgnoreAtUpdateInst | names:  | X.1 -> X [CATPart] | "
       "SHAPE.1 -> SHAPE [BrokenLink] deact dirty"},
      {"true", "TRUE", 0, 1,
       "X.1: IgnoreAtUpdateInst IgnoreAtUpdateRef | SHAPE.1: IgnoreAtUpdateInst IgnoreAtUpdateRef | "
       "names: X.1|SHAPE.1 | X.1 -> X [CATPart] hidden | SHAPE.1 -> SHAPE [BrokenLink] hidden dirty"},
      // (the names recorded before stay)
      {"false", "false", 1, 1,
       "X.1: IgnoreAtUpdateInst | SHAPE.1: IgnoreAtUpdateInst | names: X.1|SHAPE.1 | "
       "X.1 -> X [CATPart] hidden | SHAPE.1 -> SHAPE [BrokenLink] deact hidden dirty"},
  };
  for (const Row& R : Rows) {
    LoadOptions(R.iActivate, R.iHide);
    Session({{"DeleteNotLoadedInstances", R.pcSessionDelete}});
    UseSettings({{"DisableIgnoreAtUpdateRefFixAtLoad", R.pcRefFix}});
    g_KDNLoadManager.CleanAllHashtables();
    for (const char* pcChild : {"X.1", "SHAPE.1"}) {
      CATIProduct_var spChild = Product(pcChild);
      EXPECT_EQ(S_OK, KDNPsnTreeUtil::SetActivateFlag(TRUE, &spChild));
      EXPECT_EQ(S_OK, KDNPsnTreeUtil::SetShowFlag(TRUE, &spChild));
    }
    CATListValCATBaseUnknown_var Surplus;
    Surplus.Append(Product("X.1"));
    Surplus.Append(Product("SHAPE.1"));
    KDNIRepNode_var spRep = Rep("FA");
    CATIProduct_var spRoot = m_spRoot;
    ASSERT_EQ("ok", Outcome(KDNSyncUtil::ProcessSurplusMainPsnNodes(&spRep, &spRoot, &Surplus)));
    std::string Text;
    for (const std::string& Line : kdn_sync_test::Split(Registry(), '\n'))
      if (Line.rfind("X.1:", 0) == 0 || Line.rfind("SHAPE.1:", 0) == 0) Text += Line + " | ";
    CATListValCATUnicodeString Names;
    KDNIPsnNode_var(m_spRoot)->GetLoadedSurplusInstanceNames(&Names);
    Text += "names: " + kdn_test::Join(Names);
    for (const std::string& Line : kdn_sync_test::Split(ProductTree(), '\n'))
      if (Line.find("X.1 -> ") != std::string::npos || Line.find("SHAPE.1 -> ") != std::string::npos)
        Text += " | " + kdn_sync_test::Trim(Line);
    EXPECT_EQ(R.pcExpected, Text) << R.pcSessionDelete << " " << R.pcRefFix;
  }
}

}  // namespace sync_surplus_test

namespace sync_surplus_test {

// With CAD as master, a CATIA child PDM knows under another instance name
// is matched with the surplus relation by its document's file name: its
// reference is synchronised with that PDM file, so its own children are
// linked; a child whose file no surplus relation names is left alone.
TEST_F(SyncSurplus, WithCadAsMasterASurplusChildIsMatchedByItsFileName) {
  Session({{"UseCadIsMaster", "true"}});
  LoadPdm("FA (CATProduct file ASM.CATProduct, pn=ASM)\n"
          "FA -[CAD:S.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB)\n"
          "FS -[CAD:A.1]-> FB (CATPart file A.CATPart, pn=A)\n");
  const KDNIRepNode_var spRoot = ShowInWindow("FA");
  BuildCatia("ASM.CATProduct\n"
             "  S.9 SUB.CATProduct\n"
             "    A.1 A.CATPart\n"
             "  X.1 X.CATPart\n");
  const kdn_sync_test::LoadOutcome Outcome = Load(spRoot);
  ASSERT_EQ(S_OK, Outcome.hr) << Outcome.Error;
  const std::string Text = Registry();
  EXPECT_NE(std::string::npos, Text.find("S.9/A.1: rel=R2 file=FB")) << Text;
  EXPECT_EQ(std::string::npos, Text.find("X.1: rel=")) << Text;
  EXPECT_EQ("ASM [CATProduct]\n  S.9 -> SUB [CATProduct]\n    A.1 -> A [CATPart]\n  X.1 -> X [CATPart]\n",
            ProductTree())
      << "CATIA is not changed";
}

TEST_F(SyncSurplus, AuxiliaryFilesAreAttachedExceptDrawingsAndDefault2DRepresentations) {
  Session({{"RepTypeAttribute", "rep_type"}, {"Default3DRepType", "3D"}, {"Default2DRepType", "2D"}});
  LoadPdm("P (Assembly)\n"
          "P -[DOC]-> FD (CATDrawing file D.CATDrawing, pn=D)\n"
          "P -[DOC]-> F2 (CATPart file TWO.CATPart, pn=TWO, @rep_type=2D)\n"
          "P -[DOC]-> FN (Document, pn=N)\n"
          "P -[DOC]-> FE (CATPart file ../EVIL.CATPart, pn=EVIL)\n"
          "P -[DOC]-> FG (CATPart file GOOD.CATPart, pn=GOOD, KdnVersion=1, KdnPdmFileObjInfo=FG/CATPart, "
          "@rep_type=3D)\n");
  ShowInWindow("P");
  BuildCatia("ASM.CATProduct\n");
  WriteExMapFile("GOOD.CATPart", "CATStandInDocument\t1\tCATPart\nproduct\t1\tGOOD\nend\n");
  CATListValCATBaseUnknown_var Files;
  for (const char* pcKey : {"FD", "F2", "FN", "FE", "FG"}) Files.Append(Rep(pcKey));
  KDNIRepNode_var spRep = Rep("P");
  CATIProduct_var spRoot = m_spRoot;
  const HRESULT hr =
      KDNSyncUtil::ProcessSurplusCatiaFileKdnNodes(&m_spLoadCtx, FALSE, "", &spRep, &spRoot, &Files);
  // The drawing, the default 2D representation and the plain document are
  // left out; the file whose name is refused is passed over; the good one is
  // attached, gets its reference properties and is registered.
  EXPECT_EQ("ok", Outcome(hr));
  EXPECT_EQ("ASM [CATProduct] dirty\n  GOOD.1 -> GOOD [CATPart]\n", ProductTree());
  // An empty list does nothing; the arguments are checked first.
  CATListValCATBaseUnknown_var None;
  EXPECT_EQ("ok", Outcome(KDNSyncUtil::ProcessSurplusCatiaFileKdnNodes(&m_spLoadCtx, FALSE, "", &spRep, &spRoot, &None)));
  EXPECT_EQ("AssertionFailedERR_1003 pSurplusCatiaFileKdnNodes != NULL",
            Outcome(KDNSyncUtil::ProcessSurplusCatiaFileKdnNodes(&m_spLoadCtx, FALSE, "", &spRep, &spRoot, NULL)));
}

TEST_F(SyncSurplus, AnInstanceAttachedForOneRelationIsFoundByTheNextWithoutReadingTheChildrenAgain) {
  LoadPdm("FA (CATProduct file ASM.CATProduct, pn=ASM, KdnVersion=1, KdnPdmFileObjInfo=ASM/CATProduct)\n"
          "FA -[CAD:N.1,N.2 | key=R1]-> FP (CATPart file P.CATPart, pn=P, KdnVersion=1, KdnPdmFileObjInfo=P/CATPart)\n"
          "FA -[CAD:N.2 | key=R2]-> FP\n"
          "FA -[CAD:N.3 | key=R3]-> FP\n");
  ShowInWindow("FA");
  BuildCatia("ASM.CATProduct\n  A.1 P.CATPart\n");
  unsigned char bAdded = FALSE;
  EXPECT_EQ("ok", ProdStruc({"R1", "R2", "R3"}, TRUE, &bAdded));
  EXPECT_TRUE(bAdded);
  // N.2, attached for R1, is there for R2: not attached twice.
  EXPECT_EQ("ASM [CATProduct] dirty\n"
            "  A.1 -> P [CATPart]\n"
            "  N.1 -> P [CATPart]\n"
            "  N.2 -> P [CATPart]\n"
            "  N.3 -> P [CATPart]\n",
            ProductTree());
}

TEST_F(SyncSurplus, AnAuxiliaryFileHangsBelowTheProductOfItsParentObject) {
  LoadPdm("FA (CATProduct file ASM.CATProduct, pn=ASM)\n"
          "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB)\n"
          "FS -[DOC]-> FX (CATPart file X.CATPart, pn=X, KdnVersion=1, KdnPdmFileObjInfo=X/CATPart, "
          "CatiaRevision=B, KdnIsEditAllowed=true)\n");
  ShowInWindow("FA");
  BuildCatia("ASM.CATProduct\n  Sub.1 SUB.CATProduct\n");
  WriteExMapFile("X.CATPart", "CATStandInDocument\t1\tCATPart\nproduct\t1\tX\nend\n");
  CATListValCATBaseUnknown_var Files;
  Files.Append(Rep("FX"));
  KDNIRepNode_var spRep = Rep("FA");
  CATIProduct_var spRoot = m_spRoot;
  // Within a load, with standard properties written.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(usLOAD_STRUCTURE));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(TRUE));
  EXPECT_EQ("ok", Outcome(KDNSyncUtil::ProcessSurplusCatiaFileKdnNodes(&m_spLoadCtx, FALSE, "", &spRep, &spRoot, &Files)));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE));
  CATUnicodeString usPopped;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PopSynchronizeContext(&usPopped));
  // (the new file's document is modified by the revision PDM gives it)
  EXPECT_EQ("ASM [CATProduct] dirty\n  Sub.1 -> SUB [CATProduct] dirty\n    X.1 -> X [CATPart] dirty\n",
            ProductTree());
  EXPECT_NE(std::string::npos, Registry().find("IsAuxFile")) << Registry();
  // The new file's reference takes its properties from PDM at once.
  const CATIProduct_var spFile = Product("Sub.1/X.1");
  ASSERT_TRUE(!!spFile);
  const CATIPrdProperties_var spProps(spFile->GetReferenceProduct());
  ASSERT_TRUE(!!spProps);
  CATUnicodeString usRevision;
  EXPECT_EQ(S_OK, spProps->GetRevision(usRevision));
  EXPECT_EQ("B", Narrow(usRevision));
}

}  // namespace sync_surplus_test
