#ifndef KDNHtUtil_h
#define KDNHtUtil_h
// Typed access to the hash tables by key: reads into out-parameters, stores
// that overwrite or add only when absent, single entries of name-value sets,
// object lists, copying a string table and rendering one as a parameter list.
//
// Conventions of every operation:
// - usKey, usNvKey: the key, and the name inside a name-value set; neither may
//   be empty (assertion error "usKey != \"\"" / "usNvKey != \"\"").
// - Tables to change come as pointers (never null: "pHt != NULL"); tables to
//   read as references.
// - bOverwriteIfExists: set, a store replaces (and destroys) the value stored
//   under the key; clear, it adds only when the key is absent and otherwise
//   fails with an error, keeping the stored value.
// - pbKeyExisted (optional): 1 when the key was in the table, else 0.
// - pusOldValue (optional): the text of the value stored before (for an
//   add-only store, only when pbKeyExisted is given too).
// - bTrace: the operation writes its lookup result to the trace.
// - A key that is absent is a plain failure for the reads (no error object),
//   except GetValues (an internal error) and the pointer form of GetValue
//   (null). Failed reads leave their outputs as they were, except the lists,
//   which are emptied.
// The table owns the values stored here; strings and string lists are copies;
// handles share their objects; schema elements are pointed to, never owned.

#include "CATBaseUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATHashTabKDNHashTableStringValue;
class CATHashTabKDNHashTableStringListValue;
class CATHashTabKDNHashTableNvSetValue;
class CATHashTabKDNHashTableCatBaseUnknownValue;
class CATHashTabKDNHashTableCatBaseUnknownListValue;
class CATHashTabKDNHashTableCatBaseUnknownNvSetValue;
class CATHashTabKDNHashTableSchemaElementBasePtrValue;
class CATHashTabKDNHashTablePsnNodeForUpdateValue;
class KDNHashTableNvSetValue;
class KDNPsnNodeForUpdate;
class KDNSchemaElementBase;

class KDNHtUtil {
 public:
  // ---- reads ------------------------------------------------------------------
  static HRESULT GetValue(const CATHashTabKDNHashTableStringValue& Ht, const CATUnicodeString& usKey,
                          CATUnicodeString* pusValue, const unsigned char& bTrace = 0);
  static HRESULT GetValue(const CATHashTabKDNHashTableCatBaseUnknownValue& Ht, const CATUnicodeString& usKey,
                          CATBaseUnknown_var* pspIBaseUnknownOnValue, const unsigned char& bTrace = 0);
  // The value stored under usNvKey in the set stored under usKey; a missing
  // key or name is a plain failure.
  static HRESULT GetValue(const CATHashTabKDNHashTableNvSetValue& Ht, const CATUnicodeString& usKey,
                          const CATUnicodeString& usNvKey, CATUnicodeString* pusNvValue,
                          const unsigned char& bTrace = 0);
  static HRESULT GetValue(const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& Ht, const CATUnicodeString& usKey,
                          const CATUnicodeString& usNvKey, CATBaseUnknown_var* pspBaseUnknownOnNvValue,
                          const unsigned char& bTrace = 0);
  // Copies the stored record into *pPsnNodeForUpdateValue.
  static HRESULT GetValue(const CATHashTabKDNHashTablePsnNodeForUpdateValue& Ht, const CATUnicodeString& usKey,
                          KDNPsnNodeForUpdate* pPsnNodeForUpdateValue, const unsigned char& bTrace = 0);
  // *ppSchemaElementBaseValue must be null on entry; a null pointer stored
  // under the key is an assertion error.
  static HRESULT GetValue(const CATHashTabKDNHashTableSchemaElementBasePtrValue& Ht, const CATUnicodeString& usKey,
                          KDNSchemaElementBase** ppSchemaElementBaseValue, const unsigned char& bTrace = 0);
  // Empties the list, then appends the stored strings.
  static HRESULT GetValue(const CATHashTabKDNHashTableStringListValue& Ht, const CATUnicodeString& usKey,
                          CATListValCATUnicodeString* pValues);
  // The stored set itself (still owned by the table, may be changed in place),
  // or null for an absent or empty key.
  static KDNHashTableNvSetValue* GetValue(const CATHashTabKDNHashTableNvSetValue& Ht, const CATUnicodeString& usKey,
                                          const unsigned char& bTrace = 0);
  // Empties the list, then appends the stored handles; an absent key is an
  // internal error.
  static HRESULT GetValues(const CATHashTabKDNHashTableCatBaseUnknownListValue& Ht, const CATUnicodeString& usKey,
                           CATListValCATBaseUnknown_var* pValues, const unsigned char& bTrace = 0);
  // Names and handles of the set stored under usKey as two parallel lists
  // (pValues may be null).
  static HRESULT GetNvSetData(const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& Ht,
                              const CATUnicodeString& usKey, CATListValCATUnicodeString* pNvNames,
                              CATListValCATBaseUnknown_var* pValues, const unsigned char& bTrace = 0);
  // The table as the parameter list of the external SOAP client program:
  // key=value pairs joined by "|" in the table's order, unescaped. A key that
  // holds "=" or "|", or a value that holds "|", cannot be told apart by the
  // program: the call then fails with an assertion error and the output is
  // left empty.
  static HRESULT HtToString(const CATHashTabKDNHashTableStringValue& Ht, CATUnicodeString* pusHtContent);

  // ---- stores -----------------------------------------------------------------
  static HRESULT SetValue(const CATUnicodeString& usKey, const CATUnicodeString& usValue,
                          CATHashTabKDNHashTableStringValue* pHt, unsigned char bOverwriteIfExists = 1,
                          unsigned char* pbKeyExisted = nullptr, CATUnicodeString* pusOldValue = nullptr,
                          unsigned char bTrace = 0);
  static HRESULT SetValue(const CATUnicodeString& usKey, const CATBaseUnknown_var& spValue,
                          CATHashTabKDNHashTableCatBaseUnknownValue* pHt, unsigned char bOverwriteIfExists = 1,
                          unsigned char* pbKeyExisted = nullptr, CATUnicodeString* pusOldValue = nullptr,
                          unsigned char bTrace = 0);
  static HRESULT SetValue(const CATUnicodeString& usKey, const KDNPsnNodeForUpdate& PsnNodeForUpdate,
                          CATHashTabKDNHashTablePsnNodeForUpdateValue* pHt, unsigned char bOverwriteIfExists = 1,
                          unsigned char* pbKeyExisted = nullptr, CATUnicodeString* pusOldValue = nullptr,
                          unsigned char bTrace = 0);
  static HRESULT SetValue(const CATUnicodeString& usKey, KDNSchemaElementBase* pSchemaElementBase,
                          CATHashTabKDNHashTableSchemaElementBasePtrValue* pHt, unsigned char bOverwriteIfExists = 1,
                          unsigned char* pbKeyExisted = nullptr, CATUnicodeString* pusOldValue = nullptr,
                          unsigned char bTrace = 0);
  // Always overwrites.
  static HRESULT SetValue(const CATUnicodeString& usKey, const CATListValCATUnicodeString& Values,
                          CATHashTabKDNHashTableStringListValue* pHt, unsigned char* pbKeyExisted = nullptr);
  // One name of the set stored under usKey (the set is made when absent).
  static HRESULT SetValue(const CATUnicodeString& usKey, const CATUnicodeString& usNvKey,
                          const CATUnicodeString& usValue, CATHashTabKDNHashTableNvSetValue* pHt);
  static HRESULT SetValue(const CATUnicodeString& usKey, const CATUnicodeString& usNvKey,
                          const CATBaseUnknown_var& spValue, CATHashTabKDNHashTableCatBaseUnknownNvSetValue* pHt);
  // The whole set stored under usKey becomes a copy of the string table.
  static HRESULT SetValue(const CATUnicodeString& usKey, const CATHashTabKDNHashTableStringValue& NvSetHt,
                          CATHashTabKDNHashTableNvSetValue* pHt);
  // Appends the handle to the list stored under usKey (made when absent).
  static HRESULT AddValue(const CATUnicodeString& usKey, const CATBaseUnknown_var& spValue,
                          CATHashTabKDNHashTableCatBaseUnknownListValue* pHt);
  // The list stored under usKey (made when absent) becomes the given handles.
  static HRESULT ReplaceValues(const CATUnicodeString& usKey, const CATListValCATBaseUnknown_var& Values,
                               CATHashTabKDNHashTableCatBaseUnknownListValue* pHt);
  // AddValue of every entry of the source, in its order.
  static HRESULT AddHashtableContent(const CATHashTabKDNHashTableCatBaseUnknownValue& SourceHt,
                                     CATHashTabKDNHashTableCatBaseUnknownListValue* pHt);
  // The target becomes a deep copy of the source (its earlier values are
  // destroyed). Copying a table onto itself changes nothing.
  static HRESULT CopyHashtable(const CATHashTabKDNHashTableStringValue& SourceHt,
                               CATHashTabKDNHashTableStringValue* pToHt);

 private:
  KDNHtUtil() = delete;
};

#endif
