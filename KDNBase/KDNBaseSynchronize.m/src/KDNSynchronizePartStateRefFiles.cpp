// Collecting the CATIA files a part consists of.

#include "KDNSynchronizePartState.h"

#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableEmptier.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRefCatiaFileNodeForSync.h"
#include "KDNSchemaUtil.h"

namespace {

// Enters the part number into the table (a value the table refuses is
// destroyed here).
HRESULT InsertPartNumber(CATHashTabKDNHashTableStringValue* pPartNumbers, const CATUnicodeString& usPartNumber) {
  // The part number serves as both arguments of the value, so a later lookup needs nothing but the
  // part number text.
  KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usPartNumber, usPartNumber);
  const HRESULT hr = KDNHashTableUtil::Insert(pValue, pPartNumbers, TRUE, FALSE);
  // On success the table keeps the pointer and its emptier frees it later, so deleting it here is
  // right only after a failed insert.
  if (FAILED(hr)) delete pValue;
  return hr;
}

}  // namespace

// Fills the list with the main file first, then one file for each further part number among the
// auxiliary nodes. With a main part P1 and auxiliary nodes P1, P2, P2 the list ends as P1, P2. The
// list is emptied only at the start, so after a failure in the loop it still holds the entries
// appended up to then.
HRESULT KDNSynchronizePartState::GetRefCatiaFileNodeList(CATListValKDNRefCatiaFileNodeForSync* pRefCatiaFileNodesForSync) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetRefCatiaFileNodeList");
  KDN_CHECK_ASSERT(pRefCatiaFileNodesForSync != NULL);
  pRefCatiaFileNodesForSync->RemoveAll();
  // The CATIA part numbers whose file is in the list already; the table's
  // values go with it on every way out.
  CATHashTabKDNHashTableStringValue PartNumbersInList(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                      KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  // Must be declared after the table: locals are destroyed in reverse order, so the emptier runs
  // while the table still exists.
  const KDNHashTableEmptier Emptier(PartNumbersInList);

  const CATIProduct_var spIProductOnMainPsnNode = m_MainPsnNodeForSync.GetPsnNode();
  KDN_CHECK_VAR(spIProductOnMainPsnNode);
  KDNPdmNodeForSync* pMainFilePdmNodeForSync = NULL;
  KDN_CHECK_HR(m_MainPsnNodeForSync.GetPdmNodesForSync(NULL, &pMainFilePdmNodeForSync),
               "m_MainPsnNodeForSync.GetPdmNodesForSync");
  KDN_CHECK_ASSERT(pMainFilePdmNodeForSync != NULL);
  KDNRefCatiaFileNodeForSync MainRefCatiaFileNodeForSync(m_spIPdmUpdCtx);
  KDN_CHECK_HR(MainRefCatiaFileNodeForSync.Build(spIProductOnMainPsnNode, *pMainFilePdmNodeForSync),
               "MainRefCatiaFileNodeForSync.Build");
  pRefCatiaFileNodesForSync->Append(MainRefCatiaFileNodeForSync);

  const KDNILinkToKdn_var spILinkToKdnOnMainPsnNode(spIProductOnMainPsnNode);
  KDN_CHECK_VAR(spILinkToKdnOnMainPsnNode);
  CATUnicodeString usMainPartNumber;
  KDN_CHECK_HR(spILinkToKdnOnMainPsnNode->GetCatiaPartNumberForLink(&usMainPartNumber, FALSE, NULL),
               "spILinkToKdnOnMainPsnNode->GetCatiaPartNumberForLink");
  // The main part number has to be in the table before the loop starts, otherwise an auxiliary
  // node of the same part would add the main file a second time.
  KDN_CHECK_HR(InsertPartNumber(&PartNumbersInList, usMainPartNumber), "KDNHashTableUtil::Insert");

  // Without BOM the auxiliary files are referenced files only when the
  // schema asks for it (a missing setting is traced).
  if (!KDNPdmSessionUtil::UseBomPartStructure()) {
    CATUnicodeString usHandleAuxFilesAtUpdate;
    // Only the exact text "true" lets the loop run. A missing setting or another text ends the
    // method successfully with the main file alone.
    if (!KDNSchemaUtil::SettingExists("HandleAuxFilesAtUpdate", &usHandleAuxFilesAtUpdate, TRUE) ||
        usHandleAuxFilesAtUpdate != "true")
      KDN_RETURN_OK;
  }

  // CATIA lists count from 1, so the last valid index is Size() itself.
  for (int i = 1; i <= m_AuxPsnNodesForSync.Size(); i++) {
    KDNCatiaNodeForSync* pAuxPsnNodeForSync = m_AuxPsnNodesForSync[i];
    if (!pAuxPsnNodeForSync) continue;
    const CATIProduct_var spIProductOnAuxPsnNode = pAuxPsnNodeForSync->GetPsnNode();
    // A node can be without product, as a removed child is; it has no file to reference and is
    // passed over without an error.
    if (!spIProductOnAuxPsnNode) continue;
    KDNPdmNodeForSync* pAuxFilePdmNodeForSync = NULL;
    // The file record is fetched before the duplicate test below, so a failure here ends the
    // method even for a node whose part number is already listed.
    KDN_CHECK_HR(pAuxPsnNodeForSync->GetPdmNodesForSync(NULL, &pAuxFilePdmNodeForSync, NULL),
                 "pAuxPsnNodeForSync->GetPdmNodesForSync");
    KDN_CHECK_ASSERT(pAuxFilePdmNodeForSync != NULL);
    const KDNILinkToKdn_var spILinkToKdnOnAuxPsnNode(spIProductOnAuxPsnNode);
    KDN_CHECK_VAR(spILinkToKdnOnAuxPsnNode);
    CATUnicodeString usAuxPartNumber;
    KDN_CHECK_HR(spILinkToKdnOnAuxPsnNode->GetCatiaPartNumberForLink(&usAuxPartNumber, FALSE, NULL),
                 "spILinkToKdnOnAuxPsnNode->GetCatiaPartNumberForLink");
    KDNHashTableValue* pInList = NULL;
    const HRESULT hrFind = KDNHashTableUtil::Find(usAuxPartNumber, &PartNumbersInList, &pInList, FALSE);
    // A failed lookup counts as "not in the list", so its error is dropped here and cannot be
    // mistaken for a failure of this method.
    KDNErrorUtil::ForgetError(hrFind);
    if (SUCCEEDED(hrFind) && pInList) continue;
    // Entered at once, so that the next instance of this part is skipped: the first node with a
    // given part number supplies the file.
    KDN_CHECK_HR(InsertPartNumber(&PartNumbersInList, usAuxPartNumber), "KDNHashTableUtil::Insert");
    KDNRefCatiaFileNodeForSync AuxRefCatiaFileNodeForSync(m_spIPdmUpdCtx);
    KDN_CHECK_HR(AuxRefCatiaFileNodeForSync.Build(spIProductOnAuxPsnNode, *pAuxFilePdmNodeForSync),
                 "AuxRefCatiaFileNodeForSync.Build");
    pRefCatiaFileNodesForSync->Append(AuxRefCatiaFileNodeForSync);
  }
  KDN_RETURN_OK;
}
