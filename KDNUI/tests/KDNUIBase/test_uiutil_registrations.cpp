// What the user-interface library registers when it is loaded: every entry
// of its dictionary can be made by name (commands through their creation
// functions, late types through their factories and interfaces), the
// classes declared carry their kind, base and extended type, the library's
// interfaces their identifiers; and the library's constants and the callback
// identifier value.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CATCommandCreation.h"
#include "CATIGenericFactory.h"
#include "CATIProgressTask.h"
#include "CATString.h"
#include "CATListValKDNCallbackId.h"
#include "CATMetaClass.h"
#include "KDNCallbackId.h"
#include "KDNDynDlgConstants.h"
#include "KDNIOptPropertyPageSettingAtt.h"
#include "KDNIRepNodeCont.h"
#include "KDNISynchronizePartManager.h"
#include "KDNTestSupport.h"

namespace {

// The command classes the library creates by class name.
const std::set<std::string>& CommandClassNames() {
  static const std::set<std::string> Names = {
      "KDNNewWindowCmd", "KDNAboutCmd", "KDNLoginCmd", "KDNLogoutCmd", "KDNLocalSaveCmd", "KDNLocalRestoreCmd",
      "KDNLocalWorkspaceCmd", "KDNOpenCmd", "KDNLoadAllStructureCmd", "KDNLoadInContextCmd", "KDNUpdatePdmCmd",
      "KDNCheckInCmd", "KDNCheckOutCmd", "KDNMultishapeCmd", "KDNAddTempCmd", "KDNAddTempToCatiaCmd",
      "KDNCheckCadLinksCmd", "KDNCompareStructureCmd", "KDNCopyAttributesCmd", "KDNCreateCmd", "KDNCusCtxActionCmd",
      "KDNCustomExpandCmd", "KDNDeExpandCmd", "KDNDelNewestFileOfBusObjCmd", "KDNDeleteRelationCmd",
      "KDNDuplicateCmd", "KDNExecuteCmd", "KDNExpandCmd", "KDNFetchNomenclatureCmd", "KDNFetchPartnumberCmd",
      "KDNForceLoadCmd", "KDNGetOriginalGeometryCmd", "KDNHighlightCmd", "KDNInsertCmd", "KDNOpenInArasCmd",
      "KDNOpenInNewWndCmd", "KDNOpenRelatedDrawingsCmd", "KDNOptionsCmd", "KDNPropertiesCmd", "KDNQueryCmd",
      "KDNRefreshCmd", "KDNRegisterCmd", "KDNRepTypeFilterCmd", "KDNSelectNodesCmd", "KDNSessionCmd",
      "KDNSetSessionConfigCmd", "KDNShowNeighborCmd", "KDNShowPdmStructureCmd", "KDNSuperDebugCmd",
      "KDNTempOpenCmd", "KDNToCatiaCmd", "KDNVersionInfoCmd", "KDNPreProcessCadStructureCmd", "KDNPromoteCmd",
      "KDNRelateNonBomToPartCmd", "KDNRelateToPartCmd", "KDNReplaceCmd", "KDNReviseCmd", "KDNSetCfgInfoOnRelsCmd",
      "KDNSetPdmNodeTypeCmd", "KDNSetPdmTypeCmd", "KDNSetSyncInfoToNodeCmd", "KDNSyncStrucFileToPartCmd",
      "KDNUnlinkAndDelNewestFileOfBusObjCmd", "KDNUpdateItemCmd", "KDNUpdateSubCmpRelsCmd",
      "KDNUseBomPosFor2DProdCmd", "KDNDummy2Cmd"};
  return Names;
}

struct DictionaryEntry {
  std::string name, kind, library;
  int line;
};

// The entries of the library's dictionary file, comments and blank lines left out.
std::vector<DictionaryEntry> DictionaryEntries() {
  std::vector<DictionaryEntry> Entries;
  std::istringstream Text(kdn_test::ReadFile(kdn_test::SourceDir() + "/resources/dictionary/KDNUI.dico"));
  std::string Line;
  for (int iLine = 1; std::getline(Text, Line); iLine++) {
    const size_t Hash = Line.find('#');
    if (Hash != std::string::npos) Line.erase(Hash);
    std::istringstream Words(Line);
    DictionaryEntry Entry;
    Entry.line = iLine;
    if (!(Words >> Entry.name)) continue;
    Words >> Entry.kind >> Entry.library;
    Entries.push_back(Entry);
  }
  return Entries;
}

TEST(UiUtilRegistrations, TheCommandClassTableHoldsEachNameOnce) {
  EXPECT_EQ(CommandClassNames().size(), 68u);
}

// Each line names a class of this library and something that can be made
// of it: a command by its creation function, a component of a late type that
// answers the interface (or is made at all, for its factory).
TEST(UiUtilRegistrations, EveryDictionaryEntryCanBeMadeByName) {
  const std::vector<DictionaryEntry> Entries = DictionaryEntries();
  ASSERT_FALSE(Entries.empty());
  std::set<std::string> Seen;
  for (const DictionaryEntry& e : Entries) {
    SCOPED_TRACE("line " + std::to_string(e.line) + ": " + e.name + " " + e.kind);
    EXPECT_EQ(e.library, "KDNUILib");
    EXPECT_TRUE(Seen.insert(e.name + " " + e.kind).second) << "entry given twice";
    if (e.kind == "CATCommand") {
      // The session event publisher is made by name by whoever starts the
      // session (the general add-in, the host), the asynchronous-request
      // and create-relation dialogs by the session object; the others are
      // commands.
      if (e.name != "KDNEventPublisherObject" && e.name != "KDNAsyncPdmRequestDialog" &&
          e.name != "KDNCreateRelationDialog")
        EXPECT_EQ(CommandClassNames().count(e.name), 1u);
      EXPECT_NE(CATGetCommandCreation(e.name.c_str(), e.library.c_str()), nullptr);
      continue;
    }
    const CATMetaClass* pInterface = CATGetMetaClassByName(e.kind.c_str());
    ASSERT_NE(pInterface, nullptr) << "unknown interface";
    // The editor managers are the platform's own objects: the factories of
    // this library are declared on their late types (the options page's
    // factory on one, and added to the other).
    const std::map<std::string, const char*> PlatformMade = {
        {"CATEditorManager KDNIPropertyEditorFactory", "KDNPropertyEditorFactory"},
        {"CATEditorManager KDNIUpdateItemEditorFactory", "KDNUpdateItemEditorFactory"},
        {"CATEditorManager2 KDNIPropertyPageEdtFactory", "KDNPropertyPageEdtFactory"},
        {"CATUserSettingsManager KDNIPropertyPageEdtFactory", nullptr}};
    const auto Made = PlatformMade.find(e.name + " " + e.kind);
    if (Made != PlatformMade.end()) {
      if (!Made->second) {
        // The manager made by name answers the interface with the factory.
        // (The factory interfaces derive from CATIGenericFactory alone.)
        CATIGenericFactory* pFactory = nullptr;
        ASSERT_EQ(::CATInstantiateComponent(e.name.c_str(), pInterface->GetClassId(), reinterpret_cast<void**>(&pFactory)),
                  S_OK);
        ASSERT_NE(pFactory, nullptr);
        EXPECT_STREQ(pFactory->IsA(), "KDNPropertyPageEdtFactory");
        pFactory->Release();
        continue;
      }
      const CATMetaClass* pExtension = CATGetMetaClassByName(Made->second);
      ASSERT_NE(pExtension, nullptr) << Made->second;
      ASSERT_NE(pExtension->GetLateType(), nullptr);
      EXPECT_EQ(std::string(pExtension->GetLateType()), e.name);
      continue;
    }
    CATBaseUnknown* pComponent = nullptr;
    EXPECT_EQ(::CATInstantiateComponent(e.name.c_str(), IID_CATBaseUnknown, reinterpret_cast<void**>(&pComponent)),
              S_OK);
    ASSERT_NE(pComponent, nullptr);
    if (e.kind != "CATICreateInstance") {
      // The interface's reference counts for the component.
      void* pInterfaceOnComponent = nullptr;
      EXPECT_EQ(pComponent->QueryInterface(pInterface->GetClassId(), &pInterfaceOnComponent), S_OK);
      if (pInterfaceOnComponent) pComponent->Release();
    }
    // A tree-node container is linked to the session's graph until its
    // clean-up.
    KDNIRepNodeCont_var spRepNodeCont(pComponent);
    if (!!spRepNodeCont) EXPECT_EQ(spRepNodeCont->Cleanup(), S_OK);
    spRepNodeCont = NULL_var;
    pComponent->Release();
  }
}

// The other way round: each command class the library has registered, and
// each late type it makes, is named in the dictionary, so that a session
// that has not loaded the library yet finds it.
TEST(UiUtilRegistrations, EveryRegisteredClassIsInTheDictionary) {
  std::set<std::string> Lines;
  for (const DictionaryEntry& e : DictionaryEntries()) Lines.insert(e.name + " " + e.kind);
  std::set<std::string> Commands = CommandClassNames();
  Commands.insert("KDNEventPublisherObject");
  int iRegistered = 0;
  for (const std::string& Name : Commands) {
    if (!CATGetCommandCreation(Name.c_str(), "KDNUILib")) continue;
    iRegistered++;
    EXPECT_EQ(Lines.count(Name + " CATCommand"), 1u) << Name;
  }
  EXPECT_GE(iRegistered, 3);
  for (const char* pcLine : {"KDNAsyncMgr CATICreateInstance", "KDNAsyncMgr KDNIAsyncPdmRequest"})
    EXPECT_EQ(Lines.count(pcLine), 1u) << pcLine;
}

// The declarations of the library's classes built so far.
TEST(UiUtilRegistrations, DeclaredClassesCarryKindBaseAndExtendedType) {
  struct Row {
    const char* name;
    int kind;
    const char* base;      // null: not looked at
    const char* lateType;  // the extended late type, or the one an implementation defines
  } Rows[] = {
      {"KDNAsyncMgr", CATClassKind_Implementation, "CATBaseUnknown", "KDNAsyncMgr"},
      {"KDNEAsyncPdmRequestOnAsyncMgr", CATClassKind_DataExtension, "CATBaseUnknown", "KDNAsyncMgr"},
      {"KDNECreateInstanceOnAsyncMgr", CATClassKind_CodeExtension, "CATBaseUnknown", "KDNAsyncMgr"},
      {"KDNCmdHdr", CATClassKind_Implementation, "CATCommandHeader", "KDNCmdHdr"},
      {"KDNEventPublisherObject", CATClassKind_Implementation, "CATBaseUnknown", "KDNEventPublisherObject"},
      {"KDNQueryDialog", CATClassKind_Implementation, "KDNDialog", "KDNQueryDialog"},
      // Dialogs declared on the platform's dialog, whatever class of this
      // library they derive from.
      {"KDNUpdateParamsDialog", CATClassKind_Implementation, "CATDlgDialog", "KDNUpdateParamsDialog"},
      {"KDNPdmSessionConfigDialog", CATClassKind_Implementation, "CATDlgDialog", "KDNPdmSessionConfigDialog"},
      {"KDNPsnNodeAttrsDialog", CATClassKind_Implementation, "CATDlgDialog", "KDNPsnNodeAttrsDialog"},
      {"KDNSelectNodesDialog", CATClassKind_Implementation, "CATDlgDialog", "KDNSelectNodesDialog"},
      {"KDNSetExpandLevelDialog", CATClassKind_Implementation, "CATDlgDialog", "KDNSetExpandLevelDialog"},
      {"KDNSyncToPdmAttrsDialog", CATClassKind_Implementation, "CATDlgDialog", "KDNSyncToPdmAttrsDialog"},
      {"KDNUpdAttrsDialog", CATClassKind_Implementation, "CATDlgDialog", "KDNUpdAttrsDialog"},
      {"KDNUpdateSubCmpRelsDialog", CATClassKind_Implementation, "CATDlgDialog", "KDNUpdateSubCmpRelsDialog"},
      // The managers made by name, and their extensions.
      {"KDNSyncPartMgr", CATClassKind_Implementation, "CATBaseUnknown", "KDNSyncPartMgr"},
      {"KDNESynchronizePartManagerOnSyncPartMgr", CATClassKind_DataExtension, "CATBaseUnknown", "KDNSyncPartMgr"},
      {"KDNECreateInstanceOnSyncPartMgr", CATClassKind_CodeExtension, "CATBaseUnknown", "KDNSyncPartMgr"},
      {"KDNUpdPdmMgr", CATClassKind_Implementation, "CATBaseUnknown", "KDNUpdPdmMgr"},
      {"KDNEUpdatePdmMgrOnUpdPdmMgr", CATClassKind_DataExtension, "CATBaseUnknown", "KDNUpdPdmMgr"},
      {"KDNECreateInstanceOnUpdPdmMgr", CATClassKind_CodeExtension, "CATBaseUnknown", "KDNUpdPdmMgr"},
      // The document, its tree containers and the windows.
      {"KDNECutAndPastableOnRepNodeCont", CATClassKind_DataExtension, "CATBaseUnknown", "KDNRepNodeCont"},
      {"KDNEDocumentEditOnDoc", CATClassKind_DataExtension, "CATBaseUnknown", "KDNDoc"},
      {"KDNEGlobalOnApplicationFrame", CATClassKind_DataExtension, "CATBaseUnknown", "CATApplicationFrame"},
      {"KDNEPsnFrmWindowOnFrmWindow", CATClassKind_DataExtension, "CATBaseUnknown", "CATFrmWindow"},
      {"KDNEKdnFrmWindowOnFrmNavigGraphicWindow", CATClassKind_DataExtension, "CATBaseUnknown",
       "CATFrmNavigGraphicWindow"},
      // Property editors and their factories on the editor manager.
      {"KDNPropertyEditor", CATClassKind_Implementation, "CATBaseUnknown", "KDNPropertyEditor"},
      {"KDNPropertyEditorFactory", CATClassKind_CodeExtension, "CATExtensionAdapter", "CATEditorManager"},
      {"KDNUpdateItemEditor", CATClassKind_Implementation, "CATBaseUnknown", "KDNUpdateItemEditor"},
      {"KDNUpdateItemEditorFactory", CATClassKind_CodeExtension, "CATExtensionAdapter", "CATEditorManager"},
      {"KDNPropertyPageEdt", CATClassKind_Implementation, "CATBaseUnknown", "KDNPropertyPageEdt"},
      {"KDNPropertyPageEdtFactory", CATClassKind_CodeExtension, "CATExtensionAdapter", "CATEditorManager2"},
      // The options' setting controller and its two extensions.
      {"KDNOptPropertyPageSettingCtrl", CATClassKind_Implementation, "CATBaseUnknown", "KDNOptPropertyPageSettingCtrl"},
      {"KDNEOptPropertyPageSettingAtt", CATClassKind_DataExtension, "CATBaseUnknown", "KDNOptPropertyPageSettingCtrl"},
      {"KDNEOptSettingManagmentForPropertyPage", CATClassKind_DataExtension, "CATBaseUnknown",
       "KDNOptPropertyPageSettingCtrl"},
      // The PDM workshop, its workbench and their factories on the frame.
      {"KDNPdmWks", CATClassKind_Implementation, "CATBaseUnknown", "KDNPdmWks"},
      {"KDNPdmWkb", CATClassKind_Implementation, "CATBaseUnknown", "KDNPdmWkb"},
      {"KDNPdmWksFactory", CATClassKind_CodeExtension, "CATBaseUnknown", "CATApplicationFrame"},
      {"KDNPdmWkbFactory", CATClassKind_CodeExtension, "CATBaseUnknown", "CATApplicationFrame"},
      {"KDNPrdWksCtxMenuProvider", CATClassKind_Implementation, "CATBaseUnknown", "KDNPrdWksCtxMenuProvider"},
      // The add-ins and the workshop's transition: data extensions of late
      // types no class implements, made as bare components of them.
      {"KDNGeneralWksAdn", CATClassKind_DataExtension, "CATBaseUnknown", "KDNGeneralWksAddin"},
      {"KDNModelWksAdn", CATClassKind_DataExtension, "CATBaseUnknown", "KDNModelWksAddin"},
      {"KDNPdmWksAdn", CATClassKind_DataExtension, "CATBaseUnknown", "KDNPdmWksAddin"},
      {"KDNPdmWkbAdn", CATClassKind_DataExtension, "CATBaseUnknown", "KDNPdmWkbAddin"},
      {"KDNEWorkbenchTransitionWks", CATClassKind_DataExtension, "CATBaseUnknown", "KDNPdmWks_trans"},
      // Commands declared with their own class, and the command headers.
      {"KDNOpenCmd", CATClassKind_Implementation, "CATCommand", "KDNOpenCmd"},
      {"KDNAddTempCmd", CATClassKind_Implementation, "CATCommand", "KDNAddTempCmd"},
      {"KDNLoadAllStructureCmd", CATClassKind_Implementation, "CATCommand", "KDNLoadAllStructureCmd"},
      {"KDNTempOpenCmd", CATClassKind_Implementation, "CATCommand", "KDNTempOpenCmd"},
      {"KDNRefreshCmd", CATClassKind_Implementation, "CATCommand", "KDNRefreshCmd"},
      {"KDNVersionInfoCmd", CATClassKind_Implementation, "CATCommand", "KDNVersionInfoCmd"},
      {"KDNSuperDebugOnCmdHdr", CATClassKind_Implementation, "CATCommandHeader", "KDNSuperDebugOnCmdHdr"},
      {"KDNSuperDebugOffCmdHdr", CATClassKind_Implementation, "CATCommandHeader", "KDNSuperDebugOffCmdHdr"},
      {"KDNAuxNodeCreateDialog", CATClassKind_Implementation, "CATDlgDialog", "KDNAuxNodeCreateDialog"},
      {"KDNGenWksAboutCmdHdr", CATClassKind_Implementation, "KDNCmdHdr", "KDNGenWksAboutCmdHdr"},
      {"KDNPdmWksCtxLoadStructureCmdHdr", CATClassKind_Implementation, "KDNCmdHdr",
       "KDNPdmWksCtxLoadStructureCmdHdr"},
      {"KDNPrdWksCtxPdmPropsCmdHdr", CATClassKind_Implementation, "KDNCmdHdr", "KDNPrdWksCtxPdmPropsCmdHdr"},
      {"KDNModWksCheckInCmdHdr", CATClassKind_Implementation, "KDNCmdHdr", "KDNModWksCheckInCmdHdr"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    const CATMetaClass* pMeta = CATGetMetaClassByName(r.name);
    ASSERT_NE(pMeta, nullptr);
    EXPECT_EQ(pMeta->GetTypeOfClass(), r.kind);
    if (r.base) {
      ASSERT_NE(pMeta->GetMetaObjectOfBaseClass(), nullptr);
      EXPECT_STREQ(pMeta->GetMetaObjectOfBaseClass()->IsA(), r.base);
    }
    ASSERT_NE(pMeta->GetLateType(), nullptr);
    EXPECT_STREQ(pMeta->GetLateType(), r.lateType);
  }
  // Commands made by name that have no declaration of their own.
  for (const char* pcName : {"KDNExpandCmd", "KDNToCatiaCmd", "KDNDummy2Cmd"}) {
    EXPECT_EQ(CATGetMetaClassByName(pcName), nullptr) << pcName;
  }
}

// The commands the library declares with a CATIProgressTask adapter answer
// the interface, and the adapter hands the calls to the command made by name.
TEST(UiUtilRegistrations, CommandsWithAProgressTaskAnswerItByName) {
  for (const char* pcName : {"KDNLoadAllStructureCmd", "KDNOpenCmd", "KDNRefreshCmd", "KDNTempOpenCmd", "KDNVersionInfoCmd"}) {
    SCOPED_TRACE(pcName);
    const CATCommandCreateFunction pCreate = CATGetCommandCreation(pcName, "KDNUILib");
    ASSERT_NE(pCreate, nullptr);
    CATCommand* pCmd = pCreate(nullptr);
    ASSERT_NE(pCmd, nullptr);
    CATIProgressTask* piTask = nullptr;
    EXPECT_EQ(S_OK, pCmd->QueryInterface(IID_CATIProgressTask, reinterpret_cast<void**>(&piTask)));
    if (piTask) {
      EXPECT_TRUE(pCmd->IsEqual(piTask));
      CATString CatalogName;
      EXPECT_EQ(S_OK, piTask->GetCatalogName(&CatalogName));
      EXPECT_GT(std::string(CatalogName.CastToCharPtr()).size(), 0u);
      piTask->Release();
    }
    pCmd->RequestDelayedDestruction();
  }
}

TEST(UiUtilRegistrations, InterfacesOfTheLibraryCarryTheirIdentifiers) {
  const IID Expected = {0xE9AEEA85, 0xEA7C, 0x4364, {0x94, 0x01, 0xBF, 0x0F, 0x1F, 0xFE, 0x47, 0xD6}};
  EXPECT_TRUE(IID_KDNISynchronizePartManager == Expected);
  const CATMetaClass* pMeta = CATGetMetaClassOfIID(Expected);
  ASSERT_NE(pMeta, nullptr);
  EXPECT_STREQ(pMeta->IsA(), "KDNISynchronizePartManager");
  EXPECT_EQ(pMeta->GetTypeOfClass(), CATClassKind_Interface);
  ASSERT_NE(pMeta->GetMetaObjectOfBaseClass(), nullptr);
  EXPECT_STREQ(pMeta->GetMetaObjectOfBaseClass()->IsA(), "CATBaseUnknown");
}

// Peers and other libraries ask for these interfaces by identifier: each one
// is registered under its identifier with its name and base interface.
TEST(UiUtilRegistrations, EveryInterfaceIsRegisteredUnderItsIdentifierWithItsBase) {
  struct Row {
    const char* name;
    const char* base;
    IID iid;
  } Rows[] = {
      {"KDNISynchronizePartManager", "CATBaseUnknown",
       {0xE9AEEA85, 0xEA7C, 0x4364, {0x94, 0x01, 0xBF, 0x0F, 0x1F, 0xFE, 0x47, 0xD6}}},
      {"KDNIUpdatePdmMgr", "CATBaseUnknown", {0x4F802856, 0x360F, 0x4BFC, {0xA7, 0xA1, 0x22, 0x4D, 0x53, 0x3B, 0xD2, 0xE4}}},
      {"CATIKDNPdmWksConfiguration", "CATIWorkbench",
       {0x5D3FEB02, 0x6E32, 0x4D21, {0x9A, 0x27, 0x7F, 0x20, 0x79, 0x59, 0x57, 0xC6}}},
      {"KDNIPdmWkbAddin", "CATIWorkbenchAddin",
       {0x2D7503C5, 0x08BD, 0x47CE, {0xBB, 0x8F, 0x0B, 0xE4, 0xD1, 0xAC, 0xBF, 0x36}}},
      {"KDNIPdmWksAddin", "CATIWorkbenchAddin",
       {0xD208593E, 0x5C8E, 0x429A, {0x93, 0xB4, 0x3E, 0x7B, 0x0E, 0xC9, 0x5E, 0x6C}}},
      {"KDNIUpdateItemEditorFactory", "CATIGenericFactory",
       {0xF9D09170, 0x56D1, 0x4359, {0x88, 0xFD, 0x23, 0x47, 0x81, 0x15, 0xAD, 0x47}}},
      {"KDNIPropertyEditorFactory", "CATIGenericFactory",
       {0x7A3F13BA, 0xE644, 0x4035, {0x8B, 0x49, 0xF0, 0xFB, 0xC8, 0x65, 0x1F, 0xB3}}},
      {"KDNIPropertyPageEdtFactory", "CATIGenericFactory",
       {0x9F0725AE, 0xC9B6, 0x4A9E, {0x96, 0xEA, 0xB7, 0x87, 0xFA, 0x61, 0x47, 0xDC}}},
      {"KDNIPdmWkbFactory", "CATIGenericFactory",
       {0x79C9FAA3, 0xFCC8, 0x47B3, {0xAE, 0x6B, 0x5F, 0xB8, 0x1B, 0x1F, 0xB6, 0x30}}},
      {"KDNIPdmWksFactory", "CATIGenericFactory",
       {0xA35CAA7E, 0xA8FF, 0x4DC5, {0xA9, 0x7C, 0x05, 0xC0, 0xFA, 0xA9, 0xBD, 0x61}}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    const CATMetaClass* pMeta = CATGetMetaClassOfIID(r.iid);
    ASSERT_NE(pMeta, nullptr);
    EXPECT_STREQ(pMeta->IsA(), r.name);
    EXPECT_EQ(pMeta->GetTypeOfClass(), CATClassKind_Interface);
    ASSERT_NE(pMeta->GetMetaObjectOfBaseClass(), nullptr);
    EXPECT_STREQ(pMeta->GetMetaObjectOfBaseClass()->IsA(), r.base);
  }
  // The options interface is registered only through the adapter of the
  // setting controller's extension, which answers it.
  EXPECT_EQ(CATGetMetaClassOfIID(IID_KDNIOptPropertyPageSettingAtt), nullptr);
  EXPECT_EQ(CATGetMetaClassByName("KDNIOptPropertyPageSettingAtt"), nullptr);
  CATBaseUnknown* pController = nullptr;
  ASSERT_EQ(::CATInstantiateComponent("KDNOptPropertyPageSettingCtrl", IID_CATBaseUnknown,
                                      reinterpret_cast<void**>(&pController)),
            S_OK);
  ASSERT_NE(pController, nullptr);
  const KDNIOptPropertyPageSettingAtt_var spOptions(pController);
  EXPECT_TRUE(!!spOptions);
  pController->Release();
}

TEST(UiUtilRegistrations, DialogInformationNamesHaveTheirValues) {
  struct Row {
    const CATUnicodeString& constant;
    const char* value;
  } Rows[] = {
      {usCTX_FOR_DYNDLG_SERVER_METHOD, "Ctx-DynDlg-Server"},
      {usDYNDLG_CTX_SRV_CONTEXT_ACTION, "ContextAction"},
      {usDYNDLG_CTX_SRV_CREATE, "Create"},
      {usDYNDLG_CTX_SRV_DUPLICATE, "Duplicate"},
      {usDYNDLG_CTX_SRV_PDM_UPDATE, "PdmUpdate"},
      {usDYNDLG_DATA_CORRESPONDING_PDM_OBJ, "CorrespondingPdmObj"},
      {usDYNDLG_DATA_DUPLICATE_SOURCE_PART, "DuplicateSourcePart"},
      {usDYNDLG_DATA_DUPLICATE_SOURCE_FILE, "DuplicateSourceFile"},
      {usDYNDLG_DATA_BOMPARTS_IN_SESSION, "BomPartsInSession"},
      {usSRVCTRL_ACTION, "ActionFromServer"},
      {usSRVCTRL_ACTION_DATA, "ActionDataFromServer"},
      {usUPDINFO_DLG_MAIN_FILE_TYPE, "Dlg-MainFileType"},
      {usUPDINFO_DLG_CADLINK_LINK_TYPES, "Dlg-CadLink-LinkTypes"},
      {usUPDINFO_DLG_CADLINK_PDM_FILE_CLASSES, "Dlg-CadLink-PdmFileClasses"},
      {usUPDINFO_DLG_CADLINK_PDM_FILE_KEYS, "Dlg-CadLink-PdmFileKeys"},
      {usUPDINFO_DLG_ORIGINATEDFROMCAD, "OriginatedFromCad"},
      {usUPDINFO_DLG_ORIGINATEDFROMPART, "OriginatedFromPart"},
      {usUPDINFO_DLG_CADPARTNUMBER, "CadPartNumber"},
      {usUPDINFO_DLG_CADNOMENCLATURE, "CadNomenclature"},
      {usUPDINFO_DLG_CADDEFINITION, "CadDefinition"},
      {usUPDINFO_DLG_CADDESCRIPTIONREFERENCE, "CadDescriptionReference"},
      {usUPDINFO_DLG_CADREVISION, "CadRevision"},
      {usUPDINFO_DLG_CADFILENAME, "CadFileName"},
      {usUPDINFO_DLG_CADUDP, "CadUDP"},
      {usUPDINFO_DLG_CADCOMPONENTNAME, "CadComponentName"},
      {usUPDINFO_DLG_CADPSNSPECTYPE, "CadPsnSpecType"},
      {usUPDINFO_DLG_ISBOM, "IsBom"},
      {usUPDINFO_DLG_PREFIX, "Dlg-"},
      {usUPDINFO_DLG_CHANGED_ATTRIBUTE, "Dlg-ChangedAttribute"},
      {usUPDINFO_DLG_INFO_CONTEXT, "Dlg-InfoContext"},
      {usUPDINFO_DLG_INTERNAL_SERVER_RESPONSE, "Dlg-InternalServerResponse"},
      {usUPDINFO_DLG_QUERY_FOR_PART_PDM_KEY, "Dlg-QueryForPartPdmKey"},
      {usUPDINFO_DLG_SERVER_CALLBACK, "Dlg-ServerCallback"},
      {usUPDINFO_DLG_SRV_CB_ACTIVE, "Dlg-ServerCallbackActive"},
      {us_DYNDLG_UPD_WITH_EXISTING_PDMOBJ, "DynDlg-UpdateWithExistingPdmObj"},
  };
  for (const Row& r : Rows) EXPECT_EQ(kdn_test::Narrow(r.constant), r.value);
}

TEST(UiUtilRegistrations, CallbackIdentifiersCompareByValue) {
  EXPECT_TRUE(KDNCallbackId() == KDNCallbackId());
  EXPECT_TRUE(KDNCallbackId() == KDNCallbackId(0));
  EXPECT_TRUE(KDNCallbackId() != KDNCallbackId(7));
  KDNCallbackId Copy(KDNCallbackId(7));
  EXPECT_TRUE(Copy == KDNCallbackId(7));
  Copy = KDNCallbackId(-3);
  EXPECT_EQ(Copy.GetCallbackId(), -3);
  CATListValKDNCallbackId Ids;
  Ids.Append(KDNCallbackId(4));
  Ids.Append(KDNCallbackId(9));
  EXPECT_EQ(Ids.Locate(KDNCallbackId(9)), 2);
  Ids.RemoveValue(KDNCallbackId(4));
  ASSERT_EQ(Ids.Size(), 1);
  EXPECT_EQ(Ids[1].GetCallbackId(), 9);
}

}  // namespace
