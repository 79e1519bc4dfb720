#ifndef KDNSyncNodeRecords_h
#define KDNSyncNodeRecords_h
// How the builders of the synchronisation nodes fill their PDM records.
//
// A builder sets a record and goes on: a status the record refuses is no
// failure of the build. The information text of an existing CATIA-file
// object tells how it stands to the part: "RELATED_TO_PART" when its key is
// among the part's related file keys, else "REMOVE_PART_TO_FILE_RELATION"
// when the load registry marks its part-to-file relation for deletion, else
// "NOT_RELATED_TO_PART". The keys are compared exactly; the processing of a
// part's children looks them up in a hash set built once (KDNSyncKeySet).

#include <unordered_set>

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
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
  // information text (see above; bIsRelated: its key is among the related
  // keys) when it exists, else NOT_IN_PDM without node.
  static void SetCatiaFileRecord(KDNPdmNodeForSync& FileRecord, CATBoolean bFileExists, CATBoolean bIsRelated,
                                 const KDNIPdmNode_var& spIPdmNodeOnFile, const CATUnicodeString& usFilePdmClass) {
    // The texts are made once: every product of a walk sets a record.
    static const CATUnicodeString usNone, usNotRelated("NOT_RELATED_TO_PART"), usRelated("RELATED_TO_PART"),
        usRemoveRelation("REMOVE_PART_TO_FILE_RELATION");
    if (!bFileExists) {
      Set(FileRecord, KDN_PDM_STATUS_NOT_IN_PDM, usFilePdmClass, usNone, NULL_var);
      return;
    }
    const CATUnicodeString* pusInfo = &usNotRelated;
    if (bIsRelated)
      pusInfo = &usRelated;
    else if (!!spIPdmNodeOnFile && g_KDNLoadManager.HasPartToFileRelToDelete(spIPdmNodeOnFile->GetPdmKey()))
      pusInfo = &usRemoveRelation;
    Set(FileRecord, KDN_PDM_STATUS_EXISTING, usFilePdmClass, *pusInfo, spIPdmNodeOnFile);
  }
  // The XML tags of the records of a product node, made once.
  static const CATUnicodeString& PartRecordTag() {
    static const CATUnicodeString usTag("partPdmNodeForSync");
    return usTag;
  }
  static const CATUnicodeString& FileRecordTag() {
    static const CATUnicodeString usTag("filePdmNodeForSync");
    return usTag;
  }
  static const CATUnicodeString& StructureRelationRecordTag() {
    static const CATUnicodeString usTag("structRelPdmNodeForSync");
    return usTag;
  }
  // The KdnInfo entry of a relation's expand mode.
  static const CATUnicodeString& ExpandModeEntry() {
    static const CATUnicodeString usEntry("KdnExpandMode");
    return usEntry;
  }
};

// The PDM keys related to a part, for lookups by a node's key (the key its
// node attributes give, as KDNPdmNodeForSync::PdmNodeKeyIsInList reads it).
class KDNSyncKeySet {
 public:
  explicit KDNSyncKeySet(const CATListValCATUnicodeString& Keys) {
    m_Keys.reserve(static_cast<size_t>(Keys.Size()));
    for (int i = 1; i <= Keys.Size(); i++) m_Keys.insert(Keys[i]);
  }
  // FALSE for a null node; a node without key attributes, or whose key
  // cannot be read, is a failure returned.
  HRESULT Contains(const KDNIPdmNode_var& spIPdmNode, CATBoolean* pbContains) const {
    *pbContains = FALSE;
    if (!spIPdmNode) return S_OK;
    const KDNINodeAttributes_var spINodeAttributes(spIPdmNode);
    KDN_CHECK_VAR(spINodeAttributes);
    CATUnicodeString usKey;
    KDN_CHECK_HR(spINodeAttributes->GetKey(&usKey), "spINodeAttributes->GetKey");
    *pbContains = m_Keys.count(usKey) > 0 ? TRUE : FALSE;
    return S_OK;
  }

 private:
  std::unordered_set<CATUnicodeString> m_Keys;
};

#endif
