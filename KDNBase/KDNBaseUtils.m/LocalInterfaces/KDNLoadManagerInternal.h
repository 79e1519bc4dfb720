#ifndef KDNLoadManagerInternal_h
#define KDNLoadManagerInternal_h
// What the sources of the load registry share: the link kinds, the stored
// texts of flags and the error returns its look-ups use.

#include <string>
#include <string_view>

#include "CATError.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNErrorUtil.h"
#include "KDNStringUtil.h"

namespace KDNLoadManagerInternal {

// The link kinds, in the order of the index names.
enum LinkKind {
  PartNumberToPart = 0,
  PdmObjNameToPart = 1,
  PartNumberToFile = 2,
  FileNameToFile = 3,
  PdmObjNameToFile = 4,
  LinkKindCount = 5
};
// "PartNumberToPartLink", ...
const char* LinkKindName(int iKind);
// The kind of an index name, or -1.
int LinkKindOfName(const CATUnicodeString& usName);
// The index entry name of a link: the kind's name, ":", the CATIA-side key.
CATUnicodeString IndexEntryName(int iKind, const CATUnicodeString& usCatiaKey);

inline const CATUnicodeString& BoolText(unsigned char bValue) {
  static const CATUnicodeString usTrue("true"), usFalse("false");
  return bValue ? usTrue : usFalse;
}

// The separator of a parent part number and an instance name, made once.
inline const CATUnicodeString& SlashText() {
  static const CATUnicodeString usSlash("/");
  return usSlash;
}

// The key of an instance: the parent's part number, "/" and the instance
// name, made in one go.
inline CATUnicodeString InstanceKey(const CATUnicodeString& usParent, const CATUnicodeString& usName) {
  return KDNStringUtil::JoinTwo(usParent, u'/', usName);
}

// The names of the entries written per instance and per file, made once.
inline const CATUnicodeString& IsTempNodeName() {
  static const CATUnicodeString usName("IsTempNode");
  return usName;
}
inline const CATUnicodeString& CreatedAtLoadName() {
  static const CATUnicodeString usName("CreatedAtLoad");
  return usName;
}
inline const CATUnicodeString& PdmFileNameAtLoadName() {
  static const CATUnicodeString usName("PdmFileNameAtLoad");
  return usName;
}
inline const CATUnicodeString& IgnoreAtUpdateInstName() {
  static const CATUnicodeString usName("IgnoreAtUpdateInst");
  return usName;
}
inline const CATUnicodeString& IgnoreAtUpdateRefName() {
  static const CATUnicodeString usName("IgnoreAtUpdateRef");
  return usName;
}
inline const CATUnicodeString& PdmNodeTypeName() {
  static const CATUnicodeString usName("PdmNodeType");
  return usName;
}
inline const CATUnicodeString& ProcessOnlyDirectChildNodesName() {
  static const CATUnicodeString usName("ProcessOnlyDirectChildNodes");
  return usName;
}
inline const CATUnicodeString& Is2DCatProductName() {
  static const CATUnicodeString usName("Is2DCatProduct");
  return usName;
}
inline const CATUnicodeString& IsAuxFileName() {
  static const CATUnicodeString usName("IsAuxFile");
  return usName;
}
inline const CATUnicodeString& AdditionalPdmPartTypeName() {
  static const CATUnicodeString usName("AdditionalPdmPartTypeForNonBom");
  return usName;
}
inline const CATUnicodeString& IsRvqArchiveContentName() {
  static const CATUnicodeString usName("IsRvqArchiveContent");
  return usName;
}
inline const CATUnicodeString& RvqArchiveFileNameName() {
  static const CATUnicodeString usName("RvqArchiveFileName");
  return usName;
}
inline unsigned char IsTrueText(const CATUnicodeString& usValue) { return usValue == "true" ? 1 : 0; }

// An internal error of the given key naming the text, set as the last error,
// without a trace line.
HRESULT SilentError(const char* iKey, const char* iText, const char* iFile, int iLine);

// The parent part number and instance name of an instance info (split at its
// first "/"); 0 when it has none.
unsigned char SplitInstanceInfo(const CATUnicodeString& usInstanceInfo, CATUnicodeString* pusParent,
                                CATUnicodeString* pusName);

}  // namespace KDNLoadManagerInternal

#define KDN_SILENT_FIND_ERROR(text) \
  KDNLoadManagerInternal::SilentError(KDNErrorUtil::HResultFailedKey, text, __FILE__, __LINE__)
#define KDN_SILENT_ASSERT_ERROR(text) \
  KDNLoadManagerInternal::SilentError(KDNErrorUtil::AssertionFailedKey, text, __FILE__, __LINE__)

#endif
