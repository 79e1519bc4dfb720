// The session's list-view collection: read from and stored in the settings
// repository "KDNOptions", made with the defaults of the schema's "Query"
// forms when nothing readable is stored.

#include <memory>

#include "CATError.h"
#include "CATSettingRepository.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNListViewObject.h"
#include "KDNQueryDialogColumns.h"
#include "KDNSchema.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionDialog.h"

namespace {

const char* const s_pcFixedListViewRoot = "KDNListViews";

struct ListViewState {
  std::unique_ptr<KDNListViewObjectCollection> pCollection;
  // The stored text of the customization could not be read: it is never
  // written over.
  bool bStoredUnreadable = false;
  bool bChanged = false;
  // The schema the collection was made for: another schema, another one.
  // With the count of schemas forgotten by then, since a new schema may
  // come at a freed one's address.
  KDNSchema* pSchema = nullptr;
  unsigned long ulForgottenSchemas = 0;
};
ListViewState& ListViews() {
  static ListViewState s_State;
  return s_State;
}

CATSettingRepository* ListViewRepository() { return CATSettingRepository::GetRepository("KDNOptions", 0, 1, nullptr); }

CATUnicodeString CurrentCustomization() {
  CATUnicodeString usCustomization;
  KDNErrorUtil::ForgetError(KDNGlobVarsUtil::GetPdmCustomization(&usCustomization));
  return usCustomization;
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

void ReplaceWithDefaults() {
  ListViews().pCollection.reset(new KDNListViewObjectCollection);
  CompleteCollection(*ListViews().pCollection);
}

}  // namespace KDNSessionDialogListViews

void KDNSessionDialog::InitListViewCollection() {
  ListViewState& State = ListViews();
  KDNSchema* pSchema = nullptr;
  if (FAILED(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema))) {
    CATError::CATCleanLastError();
    pSchema = nullptr;
  }
  const unsigned long ulForgotten = KDNSchemaUtil::GetForgottenSchemaCount();
  if (State.pCollection && State.pSchema == pSchema && State.ulForgottenSchemas == ulForgotten) return;
  // Made for another schema: dropped without a word (no query dialog was
  // made with the new schema's columns yet).
  State.pCollection.reset();
  State.pSchema = pSchema;
  State.ulForgottenSchemas = ulForgotten;
  KDN_DEBUG_SCOPE("KDNSessionDialog::InitListViewCollection");
  std::unique_ptr<KDNListViewObjectCollection> pCollection(new KDNListViewObjectCollection);
  State.bStoredUnreadable = false;
  const CATUnicodeString usCustomization = CurrentCustomization();
  CATSettingRepository* pRepository = ListViewRepository();
  CATUnicodeString usStored;
  if (pRepository && usCustomization != "" &&
      pRepository->IsPresent(usCustomization.ConvertToStdString().c_str(), "CATUnicodeString") > 0 &&
      pRepository->ReadSetting(usCustomization.ConvertToStdString().c_str(), usStored) == 1 && usStored != "") {
    const HRESULT hr = pCollection->FillFromXml(usStored);
    if (FAILED(hr)) {
      // What could not be read is kept as it is stored; the session works
      // with the defaults.
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNSessionDialog::InitListViewCollection -> the stored list views of '", usCustomization,
                     "' cannot be read; the defaults are used and the stored text is kept");
      pCollection.reset(new KDNListViewObjectCollection);
      State.bStoredUnreadable = true;
    }
  }
  KDNSessionDialogListViews::CompleteCollection(*pCollection);
  State.pCollection = std::move(pCollection);
}

CATListValCATUnicodeString KDNSessionDialog::GetCustomAttributes(const CATUnicodeString& usClassName) {
  InitListViewCollection();
  KDNListViewObjectCollection* pCollection = ListViews().pCollection.get();
  KDNListViewObject* pObject = pCollection ? pCollection->GetObject(usClassName) : nullptr;
  if (pObject) return pObject->GetValueList("ATTRIBUTESCUSTOM");
  CATListValCATUnicodeString Names;
  KDNQueryDialogColumns::GetDefaultListViewAttributes(usClassName, &Names, nullptr);
  return Names;
}

CATListValCATUnicodeString KDNSessionDialog::GetCustomAttributeDisplays(const CATUnicodeString& usClassName) {
  InitListViewCollection();
  KDNListViewObjectCollection* pCollection = ListViews().pCollection.get();
  KDNListViewObject* pObject = pCollection ? pCollection->GetObject(usClassName) : nullptr;
  if (pObject) return pObject->GetValueList("ATTRIBUTESCUSTOMDISPLAY");
  CATListValCATUnicodeString Displays;
  KDNQueryDialogColumns::GetDefaultListViewAttributes(usClassName, nullptr, &Displays);
  return Displays;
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
  const CATUnicodeString usCustomization = CurrentCustomization();
  KDNListViewObjectCollection* pCollection = ListViews().pCollection.get();
  if (pusXml && pCollection && usCustomization != "") pCollection->GetAsXml(ListViewRootName(usCustomization), pusXml);
  return usCustomization;
}

unsigned char KDNSessionDialog::PutListViewCollectionToCATSettings() {
  KDN_DEBUG_SCOPE("KDNSessionDialog::PutListViewCollectionToCATSettings");
  ListViewState& State = ListViews();
  if (!State.pCollection) return TRUE;
  if (State.bStoredUnreadable) {
    KDN_TRACE_LINE("KDNSessionDialog::PutListViewCollectionToCATSettings -> the stored list views could not be "
                   "read: kept as they are");
    return TRUE;
  }
  CATSettingRepository* pRepository = ListViewRepository();
  if (!pRepository) return FALSE;
  CATUnicodeString usXml;
  const CATUnicodeString usName = GetListViewObjectCollectionAsXml(&usXml);
  if (usName == "" || usXml == "") return FALSE;
  return pRepository->WriteSetting(usName.ConvertToStdString().c_str(), usXml, 0) == 1 ? TRUE : FALSE;
}

unsigned char KDNSessionDialog::ResetListViewObjectCollection(unsigned char) {
  ListViewState& State = ListViews();
  State.bStoredUnreadable = false;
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
  State.bChanged = false;
  KDNSessionDialogModes::Reset();
}
