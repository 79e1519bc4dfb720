#ifndef KDNUcmCfgInfo_h
#define KDNUcmCfgInfo_h
// The contents of the UI-modification configuration file (see
// KDNUiCatiaModConfig.h): two global values and a table of named values.
//
//   <anyRootTag rootAttr1="first value" rootAttr2="second value">
//     <theSubTag subAttr1="name" subAttr2="value"/>   (any number, in order)
//   </anyRootTag>
//
// The record reads the file when it is made. Each "theSubTag" child of the
// root becomes one entry of the table, keyed by its "subAttr1" and holding its
// "subAttr2"; of several entries of one name the last wins, an entry without
// a name is skipped. The read succeeds when the whole file was read; a file
// that is missing or not well-formed, or an element that cannot be read,
// leaves the record unread (the values read before stay), and GetInfo then
// fails.
//
// Copies share the table's values: a copy, and a table that GetInfo fills,
// refer to the same value objects, which neither a copy nor the caller ever
// frees. The values are made while the file is read and live on with the
// process-wide record (KDNUiCatiaModConfig); destroying a record frees the
// table's own storage only.

#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNHashTableStringValue.h"

class KDNUcmCfgInfo {
 public:
  // Reads the file; an empty path raises the internal assertion error
  // "usPathToConfigFile != \"\"".
  explicit KDNUcmCfgInfo(const CATUnicodeString& usPathToConfigFile);
  KDNUcmCfgInfo(const KDNUcmCfgInfo& iOther);
  KDNUcmCfgInfo(KDNUcmCfgInfo&& iOther) noexcept;
  KDNUcmCfgInfo& operator=(const KDNUcmCfgInfo& iOther);
  KDNUcmCfgInfo& operator=(KDNUcmCfgInfo&& iOther) noexcept;
  ~KDNUcmCfgInfo();

  // The two values and the table (assigned: it then refers to the record's
  // values); all three outputs are required. Fails with the assertion error
  // "m_bInitSuccess" when the file was not read.
  HRESULT GetInfo(CATUnicodeString* pusAttrVal1, CATUnicodeString* pusAttrVal2,
                  CATHashTabKDNHashTableStringValue* pConfigValueHt);

 private:
  HRESULT Init(const CATUnicodeString& usPathToConfigFile);

  CATUnicodeString m_usAttrVal1;
  CATUnicodeString m_usAttrVal2;
  CATHashTabKDNHashTableStringValue m_ConfigValueHt;
  CATBoolean m_bInitSuccess;

  // Its reset for tests frees the values of the process-wide record.
  friend class KDNUiCatiaModConfig;
};

#endif
