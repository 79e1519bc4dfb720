#ifndef KDNECtxOnCtx_h
#define KDNECtxOnCtx_h
// The generic operation context: a data extension of "KDNContext" that
// implements KDNICtx, and the base class of the role extensions
// (KDNELoadCtxOnContext, KDNEPdmUpdCtxOnContext). Every extension object holds
// a store of its own, so attributes written through one interface of a
// component are not seen through another.
//
// The store: six tables keyed by the attribute name (exact comparison), one
// per kind (string, string name-value set, information node, object, object
// list, object name-value set); a name may be used in every table at once.
// A write replaces; nothing is removed before the context ends. Stored lists
// are copies; stored objects are held by handles.
//
// Beside the store: the info text, the destructor-check flag and an
// always-log trace scope opened at construction that gives the elapsed time.
// Constructing and destroying the extension, and NewContextId, start a new
// caching generation of the process (KDNGlobVarsUtil::SetContextIsActive).

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNICtx.h"

class KDNDebugUtil;

class KDNECtxOnCtx : public KDNICtx {
  CATDeclareClass;

 public:
  KDNECtxOnCtx();
  ~KDNECtxOnCtx() override;

  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                  const CATBaseUnknown_var& spBaseUnknownOnNvSetValue) override;
  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATListValCATBaseUnknown_var& AttrValue) override;
  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATBaseUnknown_var& spAttrValue) override;
  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue) override;
  HRESULT GetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                  CATBaseUnknown_var* pspBaseUnknownOnNvSetValue) override;
  HRESULT GetAttr(const CATUnicodeString& usAttrName, CATListValCATBaseUnknown_var* pAttrValue) override;
  HRESULT GetAttr(const CATUnicodeString& usAttrName, CATBaseUnknown_var* pAttrValue) override;
  HRESULT GetAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) override;
  CATUnicodeString GetAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) override;
  HRESULT SetNvAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                    const CATUnicodeString& usNvValue) override;
  HRESULT GetNvAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                    CATUnicodeString* pusNvValue) override;
  CATUnicodeString GetNvAttrVal(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                                CATBoolean* pbFound) override;
  HRESULT GetNvSetData(const CATUnicodeString& usAttrName, CATListValCATUnicodeString* pNvNames,
                       CATListValCATBaseUnknown_var* pNvValues) override;
  void PrintAttrs(const CATUnicodeString& usKeyPrefix, const CATUnicodeString& usHeading) override;
  HRESULT SetNodeAttr(const CATUnicodeString& usAttrName, const KDNIInfoNode_var& spIInfoNode) override;
  HRESULT GetNodeAttr(const CATUnicodeString& usAttrName, CATBaseUnknown_var* pspIInfoNode) override;
  KDNIInfoNode_var GetNodeAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) override;
  void NewContextId() override;
  void SetDestructorCheckActivation(CATBoolean bActive) override;
  HRESULT SetInfo(const CATUnicodeString& usInfo, int iNumber) override;
  CATUnicodeString ToString() override;
  void LogElapsedTimeSinceCreation(const CATUnicodeString& usLabel) override;

 protected:
  CATHashTabKDNHashTableStringValue m_StringAttrHt;
  CATHashTabKDNHashTableNvSetValue m_NvSetAttrHt;
  CATHashTabKDNHashTableCatBaseUnknownValue m_NodeAttrHt;
  CATHashTabKDNHashTableCatBaseUnknownValue m_AttrCATBaseUnknownHt;
  CATHashTabKDNHashTableCatBaseUnknownListValue m_AttrCATListCATBaseUnknownHt;
  CATHashTabKDNHashTableCatBaseUnknownNvSetValue m_AttrCATBaseUnknownNvSetHt;
  CATBoolean m_bDestructorChecksActive;
  CATUnicodeString m_usInfo;
  KDNDebugUtil* m_pDebugObj;  // owned; null when it could not be allocated

 private:
  // Ends the product-node data's caching generation (see NewContextId).
  static void DisableCachingForContext();

  KDNECtxOnCtx(const KDNECtxOnCtx&) = delete;
  KDNECtxOnCtx& operator=(const KDNECtxOnCtx&) = delete;
};

// Inside a role extension (derived from KDNECtxOnCtx and from its role
// interface, which repeats the operations of KDNICtx): the operations of
// KDNICtx taken over from the generic store of this same object.
#define KDN_CTX_GENERIC_OPERATIONS                                                                       \
  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,                   \
                  const CATBaseUnknown_var& spValue) override {                                          \
    return KDNECtxOnCtx::SetAttr(usAttrName, usNvKey, spValue);                                          \
  }                                                                                                      \
  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATListValCATBaseUnknown_var& Value) override { \
    return KDNECtxOnCtx::SetAttr(usAttrName, Value);                                                     \
  }                                                                                                      \
  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATBaseUnknown_var& spValue) override {       \
    return KDNECtxOnCtx::SetAttr(usAttrName, spValue);                                                   \
  }                                                                                                      \
  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue) override {         \
    return KDNECtxOnCtx::SetAttr(usAttrName, usValue);                                                   \
  }                                                                                                      \
  HRESULT GetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,                   \
                  CATBaseUnknown_var* pspValue) override {                                               \
    return KDNECtxOnCtx::GetAttr(usAttrName, usNvKey, pspValue);                                         \
  }                                                                                                      \
  HRESULT GetAttr(const CATUnicodeString& usAttrName, CATListValCATBaseUnknown_var* pValue) override {   \
    return KDNECtxOnCtx::GetAttr(usAttrName, pValue);                                                    \
  }                                                                                                      \
  HRESULT GetAttr(const CATUnicodeString& usAttrName, CATBaseUnknown_var* pValue) override {             \
    return KDNECtxOnCtx::GetAttr(usAttrName, pValue);                                                    \
  }                                                                                                      \
  HRESULT GetAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override {             \
    return KDNECtxOnCtx::GetAttr(usAttrName, pusValue);                                                  \
  }                                                                                                      \
  CATUnicodeString GetAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) override {        \
    return KDNECtxOnCtx::GetAttrVal(usAttrName, pbFound);                                                \
  }                                                                                                      \
  HRESULT SetNvAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,                 \
                    const CATUnicodeString& usNvValue) override {                                        \
    return KDNECtxOnCtx::SetNvAttr(usAttrName, usNvKey, usNvValue);                                      \
  }                                                                                                      \
  HRESULT GetNvAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,                 \
                    CATUnicodeString* pusNvValue) override {                                             \
    return KDNECtxOnCtx::GetNvAttr(usAttrName, usNvKey, pusNvValue);                                     \
  }                                                                                                      \
  CATUnicodeString GetNvAttrVal(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,     \
                                CATBoolean* pbFound) override {                                          \
    return KDNECtxOnCtx::GetNvAttrVal(usAttrName, usNvKey, pbFound);                                     \
  }                                                                                                      \
  HRESULT GetNvSetData(const CATUnicodeString& usAttrName, CATListValCATUnicodeString* pNvNames,         \
                       CATListValCATBaseUnknown_var* pNvValues) override {                               \
    return KDNECtxOnCtx::GetNvSetData(usAttrName, pNvNames, pNvValues);                                  \
  }                                                                                                      \
  void PrintAttrs(const CATUnicodeString& usKeyPrefix, const CATUnicodeString& usHeading) override {     \
    KDNECtxOnCtx::PrintAttrs(usKeyPrefix, usHeading);                                                    \
  }                                                                                                      \
  HRESULT SetNodeAttr(const CATUnicodeString& usAttrName, const KDNIInfoNode_var& spIInfoNode) override { \
    return KDNECtxOnCtx::SetNodeAttr(usAttrName, spIInfoNode);                                           \
  }                                                                                                      \
  HRESULT GetNodeAttr(const CATUnicodeString& usAttrName, CATBaseUnknown_var* pspIInfoNode) override {   \
    return KDNECtxOnCtx::GetNodeAttr(usAttrName, pspIInfoNode);                                          \
  }                                                                                                      \
  KDNIInfoNode_var GetNodeAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) override {    \
    return KDNECtxOnCtx::GetNodeAttrVal(usAttrName, pbFound);                                            \
  }                                                                                                      \
  void NewContextId() override { KDNECtxOnCtx::NewContextId(); }                                         \
  void SetDestructorCheckActivation(CATBoolean bActive) override {                                       \
    KDNECtxOnCtx::SetDestructorCheckActivation(bActive);                                                 \
  }                                                                                                      \
  HRESULT SetInfo(const CATUnicodeString& usInfo, int iNumber) override {                                \
    return KDNECtxOnCtx::SetInfo(usInfo, iNumber);                                                       \
  }                                                                                                      \
  CATUnicodeString ToString() override { return KDNECtxOnCtx::ToString(); }                              \
  void LogElapsedTimeSinceCreation(const CATUnicodeString& usLabel) override {                           \
    KDNECtxOnCtx::LogElapsedTimeSinceCreation(usLabel);                                                  \
  }

#endif
