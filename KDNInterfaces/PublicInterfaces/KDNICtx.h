#ifndef KDNICtx_h
#define KDNICtx_h
// A generic operation context: named attributes (strings, handle lists, handles,
// name-value sets and information nodes), a context identifier, a destructor check,
// an information text and elapsed-time logging. Implemented on the late type
// KDNContext, which also answers KDNILoadCtx and KDNIPdmUpdCtx; those two begin
// with the operations below, in the same order.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "KDNIInfoNode.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"

extern ExportedByKDNInterfaces const IID IID_KDNICtx;

class ExportedByKDNInterfaces KDNICtx : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                          const CATBaseUnknown_var& spBaseUnknownOnNvSetValue) = 0;
  virtual HRESULT SetAttr(const CATUnicodeString& usAttrName,
                          const CATListValCATBaseUnknown_var& AttrValue) = 0;
  virtual HRESULT SetAttr(const CATUnicodeString& usAttrName,
                          const CATBaseUnknown_var& spAttrValue) = 0;
  virtual HRESULT SetAttr(const CATUnicodeString& usAttrName,
                          const CATUnicodeString& usAttrValue) = 0;
  virtual HRESULT GetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                          CATBaseUnknown_var* pspBaseUnknownOnNvSetValue) = 0;
  virtual HRESULT GetAttr(const CATUnicodeString& usAttrName,
                          CATListValCATBaseUnknown_var* pAttrValue) = 0;
  virtual HRESULT GetAttr(const CATUnicodeString& usAttrName, CATBaseUnknown_var* pAttrValue) = 0;
  virtual HRESULT GetAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) = 0;
  virtual CATUnicodeString GetAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) = 0;
  virtual HRESULT SetNvAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                            const CATUnicodeString& usNvValue) = 0;
  virtual HRESULT GetNvAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                            CATUnicodeString* pusNvValue) = 0;
  virtual CATUnicodeString GetNvAttrVal(const CATUnicodeString& usAttrName,
                                        const CATUnicodeString& usNvKey, CATBoolean* pbFound) = 0;
  virtual HRESULT GetNvSetData(const CATUnicodeString& usAttrName,
                               CATListValCATUnicodeString* pNvNames,
                               CATListValCATBaseUnknown_var* pNvValues) = 0;
  virtual void PrintAttrs(const CATUnicodeString& usKeyPrefix,
                          const CATUnicodeString& usHeading) = 0;
  virtual HRESULT SetNodeAttr(const CATUnicodeString& usAttrName,
                              const KDNIInfoNode_var& spIInfoNode) = 0;
  virtual HRESULT GetNodeAttr(const CATUnicodeString& usAttrName,
                              CATBaseUnknown_var* pspIInfoNode) = 0;
  virtual KDNIInfoNode_var GetNodeAttrVal(const CATUnicodeString& usAttrName,
                                          CATBoolean* pbFound) = 0;
  virtual void NewContextId() = 0;
  virtual void SetDestructorCheckActivation(CATBoolean bActive) = 0;
  virtual HRESULT SetInfo(const CATUnicodeString& usInfo, int iNumber) = 0;
  virtual CATUnicodeString ToString() = 0;
  virtual void LogElapsedTimeSinceCreation(const CATUnicodeString& usLabel) = 0;
};

CATDeclareHandler(KDNICtx, CATBaseUnknown);

#endif
