#ifndef KDNPdmNodeContLoadRegistry_h
#define KDNPdmNodeContLoadRegistry_h
// The part of the load registry (g_KDNLoadManager) that the PDM node
// container calls when it takes nodes out of the graph, retires superseded
// generations and applies the as-saved rule of a graph update. The registry
// lives outside the model library, so the container reaches it through this
// table of operations; the defaults are the session's registry
// (g_KDNLoadManager). Tests install recording fakes.
//
// Main thread only.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATBaseUnknown_var;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
enum KDNSyncReason : unsigned int;

class KDNPdmNodeContLoadRegistry {
 public:
  struct Services {
    // Removes every registry link to the node's key and the node's flags.
    HRESULT (*RemovePdmNodeData)(const KDNIPdmNode_var& spIPdmNode);
    // Removes the key from the part-to-file relations to delete (absent:
    // traced when bTraceIfAbsent is set); always S_OK.
    HRESULT (*RemovePartToFileRelToDeleteEntry)(const CATUnicodeString& usKey, const CATBoolean& bTraceIfAbsent);
    // Replaces the superseded key by the superseding node in every link of
    // the registry (for a CATIA file node also copying the CATIA attributes
    // of the node registered under the superseded key); spProduct is null
    // when the graph update calls it.
    HRESULT (*ReplacePdmItem)(const KDNIPdmNode_var& spIPdmNodeSuperseding, const CATUnicodeString& usSupersededKey,
                              const CATBaseUnknown_var& spProduct);
    // Records for the object node's CATIA part number that synchronisation
    // is needed for the reason (KDN_SYNC_REASON_SYNC_NOT_NECESSARY clears it).
    HRESULT (*SetSyncIsNecessary)(const KDNIPdmObjNode_var& spIPdmObjNode, KDNSyncReason SyncReason);
  };
  // Null restores the defaults; so does a null entry, for that operation.
  // The table is copied.
  static void SetServices(const Services* pServices);
  static const Services& Get();

 private:
  KDNPdmNodeContLoadRegistry() = delete;
};

#endif
