// The session's list-view collection: read from and stored in the settings
// repository "KDNOptions", made with the defaults of the schema's "Query"
// forms when nothing readable is stored.

#include <memory>
#include <new>
#include <string>

#include "CATError.h"
#include "CATSettingInfo.h"
#include "CATSettingRepository.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNListViewObject.h"
#include "KDNPromptUtil.h"
#include "KDNQueryDialogColumns.h"
#include "KDNSchema.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionDialog.h"
#include "KDNWarning.h"
#include "KDNSettingsUtil.h"

namespace {

const char* const s_pcFixedListViewRoot = "KDNListViews";

struct ListViewState {
  std::unique_ptr<KDNListViewObjectCollection> pCollection;
  // The stored text of the customization could not be read: it is never
  // written over.
  bool bStoredUnreadable = false;
  // The session dialog changed the collection since it was read or made.
  bool bEdited = false;
  // Why the last store kept nothing (for the user); null after a store.
  CATError* pNotStored = nullptr;
  bool bChanged = false;
  // The local workspace's columns, and the schema they were made for (as
  // for the collection).
  std::unique_ptr<KDNListViewObject> pLocalWorkspace;
  KDNSchema* pLocalWorkspaceSchema = nullptr;
  unsigned long ulLocalWorkspaceForgotten = 0;
  // The schema the collection was made for: another schema, another one.
  // With the count of schemas forgotten by then, since a new schema may
  // come at a freed one's address.
  KDNSchema* pSchema = nullptr;
  unsigned long ulForgottenSchemas = 0;
  // Counts the collections made (read or with the defaults), so that a
  // caller tells a collection made meanwhile from the one it found.
  unsigned long ulMade = 0;
};
ListViewState& ListViews() {
  static ListViewState s_State;
  return s_State;
}

void SetNotStored(CATError* pMessage) {
  ListViewState& State = ListViews();
  if (State.pNotStored) State.pNotStored->Release();
  State.pNotStored = pMessage;
}

// A user message of the catalogue "KDNUserMessages" naming the
// customization.
CATError* ListViewsWarning(const char* pcKey, const CATUnicodeString& usCustomization) {
  KDNWarning* pWarning = new KDNWarning(pcKey, "KDNUserMessages");
  pWarning->SetNLSParameters(1, usCustomization);
  return pWarning;
}

KDNSchema* CurrentSchemaOrNull() {
  KDNSchema* pSchema = nullptr;
  if (FAILED(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema))) {
    CATError::CATCleanLastError();
    pSchema = nullptr;
  }
  return pSchema;
}

CATSettingRepository* ListViewRepository() { return KDNSettingsUtil::GetOptionsRepository(); }

CATUnicodeString CurrentCustomization() {
  CATUnicodeString usCustomization;
  KDNErrorUtil::ForgetError(KDNGlobVarsUtil::GetPdmCustomization(&usCustomization));
  return usCustomization;
}

// Why the list views the administrator locks for the customization cannot
// be taken; empty when they can, or when they are not locked.
std::string WhyLockedListViewsNotTaken(CATSettingRepository& Repository, const std::string& sName) {
  CATSettingInfo Info;
  if (Repository.GetInfo(sName.c_str(), &Info) != 0 || !Info.IsLocked()) return std::string();
  if (!Info.HasAdminValue()) return "it is locked without a value";
  const int iCount = Repository.IsPresent(sName.c_str(), "CATUnicodeString");
  if (iCount <= 0) return "it is not given as a text (type CATUnicodeString) holding list views";
  if (iCount > 1) return "it gives " + std::to_string(iCount) + " values instead of one";
  CATUnicodeString usStored;
  if (Repository.ReadSetting(sName.c_str(), usStored) != 1) return "its value cannot be read";
  if (usStored == "") return std::string();
  KDNListViewObjectCollection Probe;
  const HRESULT hr = Probe.FillFromXml(usStored);
  if (SUCCEEDED(hr)) return std::string();
  KDNErrorUtil::ForgetError(hr);
  return "its text holds no list views the connector can read (the columns of the query results of each class, "
         "as the options store them)";
}

// The class's display line: its translated display name, the class name
// when it has none.
CATUnicodeString ClassLine(KDNSchemaObject* pObject) {
  CATUnicodeString usLine;
  if (pObject->GetDisplayName() != "") usLine = KDNSchemaUtil::GetCurrentSchemaNlsString(pObject->GetDisplayName(), FALSE);
  if (usLine == "") usLine = pObject->GetName();
  return usLine;
}

}  // namespace

namespace KDNSessionDialogListViews {

// An object with the defaults of the class (its form's list-view-relevant
// attributes as columns, nothing offered), appended.
KDNListViewObject* AddDefaultObject(KDNListViewObjectCollection& Collection, KDNSchemaObject* pObject) {
  KDNListViewObject* pListView = Collection.AddObject(pObject->GetName());
  pListView->SetValue("CLASSNAMEDISPLAY", ClassLine(pObject));
  CATListValCATUnicodeString Names, Displays;
  KDNQueryDialogColumns::GetDefaultListViewAttributes(pObject->GetName(), &Names, &Displays);
  pListView->SetValueList("ATTRIBUTESCUSTOM", Names);
  pListView->SetValueList("ATTRIBUTESCUSTOMDISPLAY", Displays);
  return pListView;
}

// Every "Query" class of the schema gets an object (the defaults for a class
// that has none); an existing object's display line is refreshed.
void CompleteCollection(KDNListViewObjectCollection& Collection) {
  KDNSchema* pSchema = nullptr;
  if (FAILED(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema)) || !pSchema) {
    CATError::CATCleanLastError();
    return;
  }
  for (int i = 1; i <= pSchema->GetObjectCount(); i++) {
    KDNSchemaObject* pObject = nullptr;
    if (FAILED(pSchema->GetObjectPtr(i, &pObject)) || !pObject) {
      CATError::CATCleanLastError();
      continue;
    }
    if (!pObject->IsAction("Query")) continue;
    if (KDNListViewObject* pListView = Collection.GetObjectExact(pObject->GetName()))
      pListView->SetValue("CLASSNAMEDISPLAY", ClassLine(pObject));
    else
      AddDefaultObject(Collection, pObject);
  }
}

KDNListViewObjectCollection* Cached() { return ListViews().pCollection.get(); }

unsigned long MadeCount() { return ListViews().ulMade; }

void ReplaceWithDefaults() {
  ListViews().bEdited = true;
  ListViews().ulMade++;
  ListViews().pCollection.reset(new KDNListViewObjectCollection);
  CompleteCollection(*ListViews().pCollection);
}

// A collection made while the schema's forms could not all be read is not
// kept: the next reader reads the stored text again or makes the defaults.
void DropMadeCollection() {
  ListViewState& State = ListViews();
  State.pCollection.reset();
  State.bStoredUnreadable = false;
  State.bEdited = false;
}

}  // namespace KDNSessionDialogListViews

namespace {

// Whether the cached collection was made for the current schema.
bool CollectionIsCurrent() {
  const ListViewState& State = ListViews();
  return State.pCollection && State.pSchema == CurrentSchemaOrNull() &&
         State.ulForgottenSchemas == KDNSchemaUtil::GetForgottenSchemaCount();
}

bool LocalWorkspaceIsCurrent() {
  const ListViewState& State = ListViews();
  return State.pLocalWorkspace && State.pLocalWorkspaceSchema == CurrentSchemaOrNull() &&
         State.ulLocalWorkspaceForgotten == KDNSchemaUtil::GetForgottenSchemaCount();
}

// A session dialog that is never shown: its Build reads or makes the
// collection and makes the local workspace's columns; it ends once built.
void BuildUnshownSessionDialog() {
  KDNSessionDialog* pSessionDialog = new (std::nothrow) KDNSessionDialog();
  if (!pSessionDialog) return;
  (void)pSessionDialog->Build();
  if (!pSessionDialog->IsBeingDestroyed()) pSessionDialog->RequestDelayedDestruction();
}

}  // namespace

void KDNSessionDialog::InitListViewCollection() {
  if (CollectionIsCurrent()) return;
  KDN_DEBUG_SCOPE("KDNSessionDialog::InitListViewCollection");
  BuildUnshownSessionDialog();
}

void KDNSessionDialog::ReadOrCompleteListViewCollection() {
  ListViewState& State = ListViews();
  if (CollectionIsCurrent()) {
    // A cached collection: each query class's display line refreshed, an
    // object added for a class that has none.
    KDNSessionDialogListViews::CompleteCollection(*State.pCollection);
    return;
  }
  // Made for another schema: dropped without a word (no query dialog was
  // made with the new schema's columns yet).
  State.pCollection.reset();
  State.pSchema = CurrentSchemaOrNull();
  State.ulForgottenSchemas = KDNSchemaUtil::GetForgottenSchemaCount();
  State.ulMade++;
  State.bStoredUnreadable = false;
  State.bEdited = false;
  (void)GetListViewCollectionFromCATSettings();
  // Nothing readable stored: the defaults.
  if (!State.pCollection) State.pCollection.reset(new KDNListViewObjectCollection);
  KDNSessionDialogListViews::CompleteCollection(*State.pCollection);
}

unsigned char KDNSessionDialog::GetListViewCollectionFromCATSettings() {
  KDN_DEBUG_SCOPE("KDNSessionDialog::GetListViewCollectionFromCATSettings");
  ListViewState& State = ListViews();
  if (State.pCollection) return FALSE;
  const CATUnicodeString usCustomization = CurrentCustomization();
  CATSettingRepository* pRepository = ListViewRepository();
  if (!pRepository || usCustomization == "") return FALSE;
  const std::string sName = usCustomization.ConvertToStdString();
  // The administrator's locked list views that cannot be read are refused
  // by name, as the other locked options are: the user's own are read.
  const std::string Why = WhyLockedListViewsNotTaken(*pRepository, sName);
  if (!Why.empty()) KDNSettingsUtil::RefuseAdminOption(*pRepository, sName.c_str(), CATUnicodeString(Why.c_str()));
  CATUnicodeString usStored;
  if (pRepository->IsPresent(sName.c_str(), "CATUnicodeString") <= 0 ||
      pRepository->ReadSetting(sName.c_str(), usStored) != 1 || usStored == "")
    return FALSE;
  State.pCollection.reset(new KDNListViewObjectCollection);
  const HRESULT hr = State.pCollection->FillFromXml(usStored);
  if (SUCCEEDED(hr)) return TRUE;
  // What could not be read is kept as it is stored; the session works with
  // the defaults.
  KDNErrorUtil::ForgetError(hr);
  KDN_TRACE_LINE("KDNSessionDialog::GetListViewCollectionFromCATSettings -> the stored list views of '",
                 usCustomization, "' cannot be read; the defaults are used and the stored text is kept");
  State.pCollection.reset();
  State.bStoredUnreadable = true;
  return FALSE;
}

CATListValCATUnicodeString KDNSessionDialog::GetCustomAttributes(const CATUnicodeString& usClassName) {
  InitListViewCollection();
  KDNListViewObjectCollection* pCollection = ListViews().pCollection.get();
  KDNListViewObject* pObject = pCollection ? pCollection->GetObject(usClassName) : nullptr;
  if (pObject) return pObject->GetValueList("ATTRIBUTESCUSTOM");
  return CATListValCATUnicodeString();
}

CATListValCATUnicodeString KDNSessionDialog::GetCustomAttributeDisplays(const CATUnicodeString& usClassName) {
  InitListViewCollection();
  KDNListViewObjectCollection* pCollection = ListViews().pCollection.get();
  KDNListViewObject* pObject = pCollection ? pCollection->GetObject(usClassName) : nullptr;
  if (pObject) return pObject->GetValueList("ATTRIBUTESCUSTOMDISPLAY");
  return CATListValCATUnicodeString();
}

CATUnicodeString KDNSessionDialog::ListViewRootName(const CATUnicodeString& usCustomization) {
  const std::string sName = usCustomization.ConvertToStdString();
  bool bValid = !sName.empty();
  for (size_t i = 0; bValid && i < sName.size(); i++) {
    const unsigned char c = static_cast<unsigned char>(sName[i]);
    const bool bLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool bOther = (c >= '0' && c <= '9') || c == '-' || c == '.';
    bValid = i == 0 ? bLetter : (bLetter || bOther);
  }
  if (bValid && sName.size() >= 3) {
    std::string sStart = sName.substr(0, 3);
    for (char& c : sStart) c = static_cast<char>(c | 0x20);
    if (sStart == "xml") bValid = false;
  }
  return bValid ? usCustomization : CATUnicodeString(s_pcFixedListViewRoot);
}

CATUnicodeString KDNSessionDialog::GetListViewObjectCollectionAsXml(CATUnicodeString* pusXml) {
  InitListViewCollection();
  const CATUnicodeString usCustomization = CurrentCustomization();
  KDNListViewObjectCollection* pCollection = ListViews().pCollection.get();
  if (pusXml && pCollection && usCustomization != "") pCollection->GetAsXml(ListViewRootName(usCustomization), pusXml);
  return usCustomization;
}

unsigned char KDNSessionDialog::PutListViewCollectionToCATSettings() {
  KDN_DEBUG_SCOPE("KDNSessionDialog::PutListViewCollectionToCATSettings");
  ListViewState& State = ListViews();
  SetNotStored(nullptr);
  if (!State.pCollection) return TRUE;
  const CATUnicodeString usCustomization = CurrentCustomization();
  if (State.bStoredUnreadable) {
    // What is stored stays as it is: nothing lost unless the user changed
    // the columns in this session.
    KDN_TRACE_LINE("KDNSessionDialog::PutListViewCollectionToCATSettings -> the stored list views could not be "
                   "read: kept as they are");
    if (!State.bEdited) return TRUE;
    SetNotStored(ListViewsWarning("KDNSessionDialog.ListViewsUnreadableNotStored", usCustomization));
    return FALSE;
  }
  CATSettingRepository* pRepository = ListViewRepository();
  CATUnicodeString usXml;
  const CATUnicodeString usName = GetListViewObjectCollectionAsXml(&usXml);
  if (!pRepository || usName == "" || usXml == "" ||
      pRepository->WriteSetting(usName.ConvertToStdString().c_str(), usXml, 0) != 1) {
    SetNotStored(ListViewsWarning(usName == "" ? "KDNSessionDialog.ListViewsNoCustomization"
                                               : "KDNSessionDialog.ListViewsNotWritten",
                                  usCustomization));
    return FALSE;
  }
  return TRUE;
}

CATError* KDNSessionDialog::ListViewsNotStoredMessage() {
  CATError* pMessage = ListViews().pNotStored;
  if (pMessage) pMessage->AddRef();
  return pMessage;
}

void KDNSessionDialog::PromptListViewsNotStored() {
  if (CATError* pNotStored = ListViewsNotStoredMessage()) {
    KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pNotStored), "KDNPromptUtil::PromptKdnMessage");
    pNotStored->Release();
  }
  CATError::CATCleanLastError();
}

void KDNSessionDialog::SetListViewsEdited() { ListViews().bEdited = true; }

// ---- the local workspace's columns ----

HRESULT KDNSessionDialog::LocalWorkspaceListViewInit() { return MakeLocalWorkspaceListView(); }

HRESULT KDNSessionDialog::MakeLocalWorkspaceListView() {
  KDN_DEBUG_SCOPE("KDNSessionDialog::LocalWorkspaceListViewInit");
  ListViewState& State = ListViews();
  State.pLocalWorkspace.reset(new KDNListViewObject());
  State.pLocalWorkspaceSchema = CurrentSchemaOrNull();
  State.ulLocalWorkspaceForgotten = KDNSchemaUtil::GetForgottenSchemaCount();
  KDNListViewObject* pObject = State.pLocalWorkspace.get();
  KDNSchemaForm* pLocalWorkspaceSchemaForm = nullptr;
  KDN_CHECK_HR(KDNSchemaUtil::GetLocalWorkspaceFormPtr(&pLocalWorkspaceSchemaForm),
               "KDNSchemaUtil::GetLocalWorkspaceFormPtr");
  KDN_CHECK_ASSERT(pLocalWorkspaceSchemaForm != NULL);
  const int iCount = pLocalWorkspaceSchemaForm->GetFormElementCount();
  for (int i = 1; i <= iCount; i++) {
    KDNSchemaFormElement* pFormElement = nullptr;
    KDN_CHECK_HR(pLocalWorkspaceSchemaForm->GetFormElementPtr(i, &pFormElement),
                 "pLocalWorkspaceSchemaForm->GetFormElementPtr");
    KDN_CHECK_ASSERT(pFormElement);
    KDNSchemaFormAttr* pFormAttr = nullptr;
    KDN_CHECK_HR(pFormElement->GetAttributeElement(&pFormAttr), "pFormElement->GetAttributeElement");
    KDN_CHECK_ASSERT(pFormAttr);
    const CATUnicodeString usAttributeName = pFormAttr->GetName();
    KDN_CHECK_ASSERT(usAttributeName != "");
    if (pFormAttr->GetListViewRelevant() != "true") continue;
    CATUnicodeString usDisplayName;
    const CATUnicodeString usDisplayKey = pFormAttr->GetDisplayName();
    if (usDisplayKey != "") usDisplayName = KDNSchemaUtil::GetCurrentSchemaNlsString(usDisplayKey, FALSE);
    if (usDisplayName == "") usDisplayName = usAttributeName;
    CATListValCATUnicodeString Names = pObject->GetValueList("ATTRIBUTESCUSTOM");
    CATListValCATUnicodeString Displays = pObject->GetValueList("ATTRIBUTESCUSTOMDISPLAY");
    Names.Append(usAttributeName);
    Displays.Append(usDisplayName);
    pObject->SetValueList("ATTRIBUTESCUSTOM", Names);
    pObject->SetValueList("ATTRIBUTESCUSTOMDISPLAY", Displays);
  }
  KDN_RETURN_OK;
}

void KDNSessionDialog::InitLocalWorkspaceListView() {
  // Made for another schema, or not made yet: made from the current one by
  // a session dialog's Build.
  if (LocalWorkspaceIsCurrent()) return;
  KDN_DEBUG_SCOPE("KDNSessionDialog::InitLocalWorkspaceListView");
  BuildUnshownSessionDialog();
}

CATListValCATUnicodeString KDNSessionDialog::GetLocalWorkspaceAttributes() {
  InitLocalWorkspaceListView();
  KDNListViewObject* pObject = ListViews().pLocalWorkspace.get();
  if (!pObject) {
    KDN_TRACE_LINE("KDNSessionDialog::GetLocalWorkspaceAttributes -> s_pLocalWorkspaceListViewObject == NULL !");
    return CATListValCATUnicodeString();
  }
  return pObject->GetValueList("ATTRIBUTESCUSTOM");
}

CATListValCATUnicodeString KDNSessionDialog::GetLocalWorkspaceDisplayAttributes() {
  InitLocalWorkspaceListView();
  KDNListViewObject* pObject = ListViews().pLocalWorkspace.get();
  if (!pObject) {
    KDN_TRACE_LINE(
        "KDNSessionDialog::GetLocalWorkspaceDisplayAttributes -> s_pLocalWorkspaceListViewObject == NULL !");
    return CATListValCATUnicodeString();
  }
  return pObject->GetValueList("ATTRIBUTESCUSTOMDISPLAY");
}

unsigned char KDNSessionDialog::ResetListViewObjectCollection(unsigned char) {
  ListViewState& State = ListViews();
  State.bStoredUnreadable = false;
  State.bEdited = false;
  if (!State.pCollection) return FALSE;
  // No one else owns the collection: it goes with every reset. Columns
  // edited but not stored are gone with it, so a query dialog made with
  // them is made anew.
  State.pCollection.reset();
  State.bChanged = true;
  return TRUE;
}

void KDNSessionDialog::SetListViewChanged(const unsigned char& bChanged) { ListViews().bChanged = bChanged != 0; }

unsigned char KDNSessionDialog::IsListViewChanged() { return ListViews().bChanged ? TRUE : FALSE; }

namespace KDNSessionDialogModes {
void Reset();
}

void KDNSessionDialog::ResetSessionStatics() {
  ListViewState& State = ListViews();
  State.pCollection.reset();
  State.bStoredUnreadable = false;
  State.bEdited = false;
  SetNotStored(nullptr);
  State.bChanged = false;
  State.pLocalWorkspace.reset();
  State.pLocalWorkspaceSchema = nullptr;
  KDNSessionDialogModes::Reset();
}
