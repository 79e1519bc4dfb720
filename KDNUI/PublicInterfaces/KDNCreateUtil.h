#ifndef KDNCreateUtil_h
#define KDNCreateUtil_h
// Steps of creating PDM objects from CATIA: the CATIA document of a new PDM
// file object made in the exchange folder and registered as if it had been
// loaded from PDM. Static functions only; no state; main thread.

#include "IUnknown.h"
#include "KDNIPdmObjNode.h"

class KDNCreateUtil {
 public:
  // After the server created a CATIA file object: its document in the
  // exchange folder (name and type from the object) and, for a document
  // with a product structure, the registry entry linking its root product
  // and prescribed part number to the object. A drawing gets its file and
  // no entry. A failed creation is the internal error
  // "CreateCatiaFileInExMap"; a document already made stays.
  static HRESULT CreateAndUploadCatiaFile(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode);

 private:
  static HRESULT CreateCatiaFileInExMap(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode);
};

#endif
