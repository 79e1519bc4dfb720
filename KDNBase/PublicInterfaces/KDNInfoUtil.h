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

  // The CATIA file name recorded for the file node: the entry of its
  // information attribute "KdnInfo" that the session names as the file-name
  // attribute (KDNPdmSessionUtil::GetFileNameAttr). A null node fails with
  // "NoInterfaceERR_1002", a null output with "AssertionFailedERR_1003"; a
  // missing entry fails, with an error when bReportMissing is set (source
  // KDNInfoUtilCatiaFileName.cpp).
  static HRESULT GetCatiaFileNameFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusCatiaFileName,
                                         unsigned char bReportMissing);

  // ---- version and permission entries (source KDNInfoUtilPermissions.cpp) ----
  // The version entries of the node: "KdnIsFinalized" (boolean, read only
  // when asked for; unreadable leaves the output), "KdnHasVersion" (required:
  // a missing entry fails with no output written), "KdnHasLatestVersion" and
  // "KdnHasFileVersion" (missing: empty). The node is the latest version
  // when the latest version is empty or equals the version (the latest
  // version then becomes the version). Every output may be null.
  static HRESULT GetPdmVersionInfo(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsLatestVersion,
                                   unsigned char* pbIsFinalized, CATUnicodeString* pusVersion,
                                   CATUnicodeString* pusLatestVersion, CATUnicodeString* pusFileVersion);
  // "KdnIsLatestVersion"; TRUE when missing or not a boolean word.
  static HRESULT PdmObjectIsLatestVersion(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsLatestVersion);
  // "KdnIsEditAllowed"; a failed read fails (its error traced only with
  // bReport).
  static HRESULT PdmObjectIsEditAllowed(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsEditAllowed,
                                        unsigned char bReport);
  // "KdnIsCheckOutAllowed" (a failed read fails), then, when asked for,
  // "KdnIsCheckedOutBy" (missing: the text stays as it was).
  static HRESULT PdmObjectIsCheckOutAllowed(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsCheckOutAllowed,
                                            CATUnicodeString* pusCheckedOutBy);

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
