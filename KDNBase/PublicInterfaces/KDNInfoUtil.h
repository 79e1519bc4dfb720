#ifndef KDNInfoUtil_h
#define KDNInfoUtil_h
// Information about the session's objects.
//
// So far the component name of an object, for trace lines and document-type
// tests.

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"

class CATListValCATUnicodeString;
class CATListValKDNTrafoMatrix;
class KDNIPdmNode_var;
class KDNIPdmRelNode_var;

class KDNInfoUtil {
 public:
  // The class name of the implementation of the component the object belongs
  // to (an object reached through an extension gives the extended component;
  // a document gives its type, such as "CATDrawing"). A null object writes a
  // trace line and fails without an error, leaving the name as it was; a null
  // output fails with the assertion "pusName != NULL".
  static HRESULT GetComponentName(const CATBaseUnknown* pBaseUnknown, CATUnicodeString* pusName);

  // The entry "KdnVersion" of the node's information attribute "KdnInfo" (an
  // empty value is a version too). A null node fails with "NoInterfaceERR_1002"
  // for "spIPdmNode", a missing entry fails (source KDNInfoUtilVersion.cpp).
  static HRESULT GetKdnVersion(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusVersion);

  // ---- placements of PDM relations (source KDNInfoUtilPlacements.cpp) ----
  // Every placement of the relation in CATIA units with its instance name,
  // appended to the two lists position by position: one pair per instance of
  // a multi-quantity relation, else one; *pbIsMultiQuantity tells which. A
  // null output fails with the assertion error, a node that is not a PDM
  // relation with "NoInterfaceERR_1002"; then the placement reader of the
  // table below answers.
  static HRESULT GetCatiaMatrixFromPdm(const KDNIPdmNode_var& spIPdmNode, CATListValKDNTrafoMatrix* pTrafoMatrices,
                                       CATListValCATUnicodeString* pInstanceNames, unsigned char* pbIsMultiQuantity);
  // The placement reader, replaceable in tests. The relations' placement
  // entries are not read yet: the default fails.
  struct Services {
    HRESULT (*ReadCatiaMatrices)(const KDNIPdmRelNode_var& spIPdmRelNode, CATListValKDNTrafoMatrix* pTrafoMatrices,
                                 CATListValCATUnicodeString* pInstanceNames, unsigned char* pbIsMultiQuantity);
  };
  // Null restores the default. The table is not copied.
  static void SetServices(const Services* pServices);
  static const Services& GetServices();
};

#endif
