// The files a root drawing shows, added to the files a load decides on: one
// file object per CATIA file name, the most recent generation.

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNILoadCtx.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNLoadMode.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The generation as an unsigned number; a text that is no number counts as 0.
HRESULT DlDrwGeneration(const KDNIPdmNode_var& spIPdmNode, unsigned int* pGeneration) {
  CATUnicodeString usGeneration;
  // The output is written only once the attribute has been read, so after a failing result the
  // caller's value is unchanged.
  if (!spIPdmNode) return E_FAIL;
  const HRESULT hr = spIPdmNode->GetStringAttributeValue("generation", &usGeneration);
  if (FAILED(hr)) return hr;
  *pGeneration = 0;
  // Comparing numbers matters: 10 ranks above 9, which a comparison of the texts would turn round.
  // The reset to 0 keeps whatever a failed conversion left behind from being used, so such an
  // object loses to one with generation 1 or higher.
  if (usGeneration.ConvertToNum(pGeneration, "%u") != 1) *pGeneration = 0;
  return S_OK;
}

// Puts an information message about the object that was passed over into the info list; the caller
// passes the older generation, not the one that stays.
HRESULT DlDrwTellNotLoaded(const KDNIPdmObjNode_var& spIPdmObjNode) {
  CATError* pMessage = KDNMessageUtil::MoreRecentDrawingDownloaded(spIPdmObjNode, KDN_MESSAGE_TYPE_INFORMATION);
  return KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, TRUE);
}

// The tables of the phase, emptied with their values when it ends.
struct DlDrwNameTable {
  CATHashTabKDNHashTableStringValue Table;
  explicit DlDrwNameTable(int iSize) : Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iSize) {}
  // Being a destructor, this frees the filed values on every way out of the scope, early returns
  // included.
  ~DlDrwNameTable() { KDNHashTableUtil::RemoveAll(&Table, 1); }
  // A copy would hold the same value pointers, and both destructors would free them.
  DlDrwNameTable(const DlDrwNameTable&) = delete;
  DlDrwNameTable& operator=(const DlDrwNameTable&) = delete;
};

struct DlDrwChosenTable {
  CATHashTabKDNHashTableCatBaseUnknownValue Table;
  explicit DlDrwChosenTable(int iSize)
      : Table(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare, iSize) {}
  ~DlDrwChosenTable() { KDNHashTableUtil::RemoveAll(&Table, 1); }
  DlDrwChosenTable(const DlDrwChosenTable&) = delete;
  DlDrwChosenTable& operator=(const DlDrwChosenTable&) = delete;
};

// Files a value under its key, replacing what was filed there (destroyed
// with bDeleteOld); the value belongs to the table afterwards, or is
// destroyed when it cannot be filed.
HRESULT DlDrwInsert(KDNHashTableValue* pValue, CATHashTabKDNHashTableValue* pTable, unsigned char bDeleteOld) {
  // Callers hand over a fresh object and must not touch the pointer afterwards, whatever the
  // result.
  const HRESULT hr = KDNHashTableUtil::Insert(pValue, pTable, bDeleteOld, 0);
  if (FAILED(hr)) delete pValue;
  return hr;
}

}  // namespace

// Works in steps: note the names already in the working list, get the linked files, reduce them to
// one object per name, hand that list to the load context and append it to the working list.
// Without a root node the linked list stays empty, but the last two steps still run.
HRESULT KDNFileUtil::AddFilesLinkedToRootDrawing(const KDNIPdmNode_var& spIPdmNodeOnRootFile,
                                                 unsigned char bLoadWithLinks, KDNILoadCtx_var* pspILoadCtx,
                                                 KDNLoadMode LoadMode, CATListValCATBaseUnknown_var* pWorkingList) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  KDN_CHECK_ASSERT(pWorkingList != NULL);
  CATListValCATBaseUnknown_var LinkedDrawingsToDownload;
  if (!spIPdmNodeOnRootFile) {
    KDN_TRACE("spIPdmNodeOnRootFileKdnNode is NULL_var");
  } else {
    KDN_TRACE("spIPdmNodeOnRootFileKdnNode:'", KDNTraceUtil::GetNodeString(spIPdmNodeOnRootFile), "'");
    // The file names the load holds already (only a load with links drops
    // linked files for them).
    KDN_CHECK_ASSERT_THROW(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
    // Without bLoadWithLinks this table stays empty, so the lookup further down drops nothing.
    DlDrwNameTable LoadedNames(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
    if (bLoadWithLinks) {
      for (int i = 1; i <= pWorkingList->Size(); i++) {
        KDNIPdmObjNode_var spIPdmObjNode = (*pWorkingList)[i];
        KDN_CHECK_VAR(spIPdmObjNode);
        CATUnicodeString usName;
        const HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmObjNode, &usName, 1);
        // An object whose name cannot be read is skipped here; it merely cannot hold back a linked
        // file. For the linked files below, the same failure goes to KDN_CHECK_HR instead.
        KDNErrorUtil::ForgetError(hr);
        if (FAILED(hr) || usName.GetLengthInChar() == 0) continue;
        // A name met again replaces the entry; the replaced one is freed.
        KDN_CHECK_HR(DlDrwInsert(new KDNHashTableStringValue(usName, usName), &LoadedNames.Table, 1),
                     "KDNHashTableUtil::Insert");
      }
    }
    KDN_CHECK_HR(GetLinkedFilesForDrawingObjects(spIPdmNodeOnRootFile, bLoadWithLinks, &LinkedDrawingsToDownload,
                                                 pspILoadCtx, LoadMode),
                 "KDNFileUtil::GetLinkedFilesForDrawingObjects");
    KDN_TRACE("LinkedDrawingsToDownload.Size():", LinkedDrawingsToDownload.Size());

    // The chosen object per file name; the names are kept in the order they
    // first came, which is the order of the result.
    KDN_CHECK_ASSERT_THROW(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
    DlDrwChosenTable Chosen(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
    CATListValCATUnicodeString ChosenNames;
    const int iCount = LinkedDrawingsToDownload.Size();
    for (int i = 1; i <= iCount; i++) {
      KDNIPdmObjNode_var spIPdmObjNode = LinkedDrawingsToDownload[i];
      KDN_CHECK_VAR(spIPdmObjNode);
      KDN_TRACE("spIPdmObjNodeOnDrw (", i, "/", iCount, "):'", KDNTraceUtil::GetNodeString(spIPdmObjNode), "'");
      CATUnicodeString usName;
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmObjNode, &usName, 1),
                   "KDNInfoUtil::GetCatiaFileNameFromPdm");
      KDNHashTableValue* pLoaded = nullptr;
      // The pointer, not the result, tells whether the name was found, so an error from a miss is
      // discarded.
      HRESULT hr = KDNHashTableUtil::Find(usName, &LoadedNames.Table, &pLoaded, 0);
      KDNErrorUtil::ForgetError(hr);
      // This comes before any look at generations: a linked file is dropped without a message even
      // if it is more recent than the one already in the list.
      if (pLoaded) continue;
      KDNHashTableValue* pFound = nullptr;
      hr = KDNHashTableUtil::Find(usName, &Chosen.Table, &pFound, 0);
      KDNErrorUtil::ForgetError(hr);
      // A name is appended only when it is first filed, so ChosenNames has no duplicates and a
      // later replacement keeps the position of the first.
      if (!pFound) {
        KDN_CHECK_HR(DlDrwInsert(new KDNHashTableCatBaseUnknownValue(usName, spIPdmObjNode), &Chosen.Table, 0),
                     "KDNHashTableUtil::Insert");
        ChosenNames.Append(usName);
        continue;
      }
      // This handle is taken before the insert below destroys the table's old value; the message
      // after that insert still needs the replaced object.
      KDNIPdmObjNode_var spChosen = static_cast<KDNHashTableCatBaseUnknownValue*>(pFound)->GetValue();
      KDN_CHECK_VAR(spChosen);
      // Key and generation are read through the other interface; the conversion gives a null
      // handle if the object lacks it, hence the two checks.
      KDNIPdmNode_var spIPdmNodeChosen = spChosen, spIPdmNodeEntry = spIPdmObjNode;
      KDN_CHECK_VAR(spIPdmNodeChosen);
      KDN_CHECK_VAR(spIPdmNodeEntry);
      // The same PDM object listed twice is no conflict and gives no message.
      if (spIPdmNodeChosen->GetPdmKey() == spIPdmNodeEntry->GetPdmKey()) continue;
      unsigned int ChosenGeneration = 0, EntryGeneration = 0;
      KDN_CHECK_HR(DlDrwGeneration(spIPdmNodeChosen, &ChosenGeneration), "GetGeneration");
      KDN_CHECK_HR(DlDrwGeneration(spIPdmNodeEntry, &EntryGeneration), "GetGeneration");
      // With generations 2, 5 and 3 under one name, 2 is filed, 5 replaces it with a message for
      // 2, and 3 is passed over with a message for 3. On equal generations the first one stays and
      // nothing is reported.
      if (ChosenGeneration < EntryGeneration) {
        KDN_CHECK_HR(DlDrwInsert(new KDNHashTableCatBaseUnknownValue(usName, spIPdmObjNode), &Chosen.Table, 1),
                     "KDNHashTableUtil::Insert");
        KDN_CHECK_HR(DlDrwTellNotLoaded(spChosen), "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      } else if (EntryGeneration < ChosenGeneration) {
        KDN_CHECK_HR(DlDrwTellNotLoaded(spIPdmObjNode), "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      }
    }
    // The list is rebuilt from the table while the table still exists; names met as A, B, A give
    // the objects for A and B, in that order.
    LinkedDrawingsToDownload.RemoveAll();
    for (int i = 1; i <= ChosenNames.Size(); i++) {
      KDNHashTableValue* pValue = nullptr;
      // Each of these names was filed above, so here a miss is a real error, and the pointer is
      // dereferenced right after.
      const HRESULT hr = KDNHashTableUtil::Find(ChosenNames[i], &Chosen.Table, &pValue, 0);
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Find");
      LinkedDrawingsToDownload.Append(static_cast<KDNHashTableCatBaseUnknownValue*>(pValue)->GetValue());
    }
  }
  // Both the pointer and the handle it points to may be null; the attribute is then left out.
  if (pspILoadCtx && !!*pspILoadCtx) {
    // The context receives only the reduced linked files, not the whole working list. A failure is
    // traced and forgotten, so the files are still appended.
    const HRESULT hr = (*pspILoadCtx)->SetAttr("LinkedDrawingsToOpen", LinkedDrawingsToDownload);
    KDN_CHECK_HR_TRACE(hr, "spILoadCtx->SetAttr");
    KDNErrorUtil::ForgetError(hr);
  }
  // Appending last keeps the earlier entries at their positions, and the loop over the working
  // list above sees only what the caller put there.
  pWorkingList->Append(LinkedDrawingsToDownload);
  KDN_RETURN_OK;
}
