#ifndef KDNCatiaNodeForSync_h
#define KDNCatiaNodeForSync_h
// The base of the nodes of a part synchronisation. The synchronisation state
// owns its nodes; hash-table values only refer to them.

#include "CATBaseUnknown.h"
#include "CATIEditor.h"
#include "CATUnicodeString.h"

class KDNCatiaNodeForSync {
 public:
  KDNCatiaNodeForSync() = default;
  virtual ~KDNCatiaNodeForSync() = default;

  // The node's CATIA file type ("CATProduct", "CATPart", "CATDrawing", a
  // catalog or a process), from its product type or its document; a node
  // that knows none fails.
  virtual HRESULT GetCatiaFileType(CATUnicodeString* pusCatiaFileType) {
    (void)pusCatiaFileType;
    return E_NOTIMPL;
  }
  // The product node the node stands for (null when none).
  virtual CATBaseUnknown_var GetPsnNode() { return CATBaseUnknown_var(); }
  // The drawing the node stands for (null when none).
  virtual CATIEditor_var GetDrwDoc() { return CATIEditor_var(); }
};

#endif
