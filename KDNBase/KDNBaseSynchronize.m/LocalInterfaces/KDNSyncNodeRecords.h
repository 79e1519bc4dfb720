#ifndef KDNSyncNodeRecords_h
#define KDNSyncNodeRecords_h
// How the builders of the synchronisation nodes fill their PDM records.
//
// A builder sets a record and goes on: a status the record refuses is no
// failure of the build. The information text of an existing CATIA-file
// object tells how it stands to the part: "RELATED_TO_PART" when its key is
// among the part's related file keys, else "REMOVE_PART_TO_FILE_RELATION"
// when the load registry marks its part-to-file relation for deletion, else
// "NOT_RELATED_TO_PART".

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmNodeForSync.h"

class KDNSyncNodeRecords {
 public:
  static void Set(KDNPdmNodeForSync& Record, KDNPdmStatus PdmStatus, const CATUnicodeString& usClass,
                  const CATUnicodeString& usInfo, const KDNIPdmNode_var& spIPdmNode) {
    const HRESULT hr = Record.SetStatus(PdmStatus, usClass, usInfo, spIPdmNode);
    KDNErrorUtil::ForgetError(hr);
  }

  // The file record of a CATIA file: EXISTING with the file object and its
  // information text (see above) when it exists, else NOT_IN_PDM without
  // node; a failing key comparison is returned.
  static HRESULT SetCatiaFileRecord(KDNPdmNodeForSync& FileRecord, CATBoolean bFileExists,
                                    const KDNIPdmNode_var& spIPdmNodeOnFile, const CATUnicodeString& usFilePdmClass,
                                    const CATListValCATUnicodeString& RelatedCatiaFilePdmNodeKeys) {
    if (!bFileExists) {
      Set(FileRecord, KDN_PDM_STATUS_NOT_IN_PDM, usFilePdmClass, "", NULL_var);
      return S_OK;
    }
    CATBoolean bIsInList = FALSE;
    const HRESULT hr = FileRecord.PdmNodeKeyIsInList(spIPdmNodeOnFile, RelatedCatiaFilePdmNodeKeys, &bIsInList);
    if (FAILED(hr)) return hr;
    CATUnicodeString usInfo = "NOT_RELATED_TO_PART";
    if (bIsInList)
      usInfo = "RELATED_TO_PART";
    else if (!!spIPdmNodeOnFile && g_KDNLoadManager.HasPartToFileRelToDelete(spIPdmNodeOnFile->GetPdmKey()))
      usInfo = "REMOVE_PART_TO_FILE_RELATION";
    Set(FileRecord, KDN_PDM_STATUS_EXISTING, usFilePdmClass, usInfo, spIPdmNodeOnFile);
    return S_OK;
  }
};

#endif
