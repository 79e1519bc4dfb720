#ifndef KDNPdmNodeContLoadRegistry_h
#define KDNPdmNodeContLoadRegistry_h
// The part of the load registry (g_KDNLoadManager) that the PDM node
// container calls when it takes nodes out of the graph. The registry lives
// outside the model library, so the container reaches it through this table
// of operations; until the registry installs its own, the defaults keep
// nothing and succeed. Tests install recording fakes.
//
// Main thread only.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNIPdmNode_var;

class KDNPdmNodeContLoadRegistry {
 public:
  struct Services {
    // Removes every registry link to the node's key and the node's flags.
    HRESULT (*RemovePdmNodeData)(const KDNIPdmNode_var& spIPdmNode);
    // Removes the key from the part-to-file relations to delete (absent:
    // traced when bTraceIfAbsent is set); always S_OK.
    HRESULT (*RemovePartToFileRelToDeleteEntry)(const CATUnicodeString& usKey, const CATBoolean& bTraceIfAbsent);
  };
  // Null restores the defaults. The table is not copied.
  static void SetServices(const Services* pServices);
  static const Services& Get();

 private:
  KDNPdmNodeContLoadRegistry() = delete;
};

#endif
