#ifndef KDNIInfoNode_h
#define KDNIInfoNode_h
// Information nodes: named attributes holding a string or a string list each, child
// information nodes filed under the value of their key attribute, and a one-line
// string form that can be built from and written to text. A trace flag asks an
// operation to trace what it found or missed.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"

class KDNIInfoNode_var;

extern ExportedByKDNInterfaces const IID IID_KDNIInfoNode;

class ExportedByKDNInterfaces KDNIInfoNode : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT SetAttr(const CATUnicodeString& usName,
                          const CATListValCATUnicodeString& Values) = 0;
  virtual HRESULT SetAttr(const CATUnicodeString& usName, const CATUnicodeString& usValue,
                          int iTrace) = 0;
  virtual HRESULT GetAttr(const CATUnicodeString& usName, CATListValCATUnicodeString* pValues,
                          int iTrace) = 0;
  virtual HRESULT GetAttr(const CATUnicodeString& usName, CATUnicodeString* pusValue,
                          int iTrace) = 0;
  virtual HRESULT GetStrAttrByIndex(int Index, CATUnicodeString* pusValue, int iTrace) = 0;
  virtual HRESULT GetAttrNames(CATListValCATUnicodeString* pAttrNames, int iStringAttrsOnly) = 0;
  virtual CATBoolean AttrExists(const CATUnicodeString& usAttrName, int* piKind,
                                CATUnicodeString* pusValue,
                                CATListValCATUnicodeString* pValues) = 0;
  virtual HRESULT SetChildNode(const CATBaseUnknown_var& spChild, int iFailIfPresent) = 0;
  virtual HRESULT ChildNodeExists(const CATUnicodeString& usKey, CATBoolean* pbExists,
                                  KDNIInfoNode_var* pspIInfoNodeOnNextNode) = 0;
  virtual HRESULT GetChildNodes(CATListValCATBaseUnknown_var* pNextNodes) = 0;
  virtual HRESULT FindNodesByAttrValue(const CATUnicodeString& usAttrName,
                                       const CATUnicodeString& usAttrValue,
                                       CATListValCATBaseUnknown_var* pNodes) = 0;
  virtual HRESULT GetAllValusesOfStrAttr(const CATUnicodeString& usAttrName,
                                         CATListValCATUnicodeString* pValues) = 0;
  virtual HRESULT BuildFromString(const CATUnicodeString& usInformation) = 0;
  virtual HRESULT ToString(CATUnicodeString* pusInformation, int iWithChildren,
                           const CATUnicodeString& usPrefix) = 0;
  virtual void SetKeyAttrName(const CATUnicodeString& usKeyAttrName) = 0;
  virtual HRESULT GetKeyAttrValue(CATUnicodeString* pusValue, int iTrace) = 0;
};

CATDeclareHandler(KDNIInfoNode, CATBaseUnknown);

#endif
