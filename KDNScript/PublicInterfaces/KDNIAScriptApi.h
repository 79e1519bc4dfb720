/*
 * Declares the abstract interface through which a macro reaches the script tool.
 * KDNEVBExtensionOnScriptTool hands it out by asking the tool for IID_KDNIAScriptApi. Inputs come
 * as pointers, values or constant strings, results go out through reference parameters, and the
 * HRESULT tells only how the call went.
 */
#ifndef KDNIAScriptApi_h
#define KDNIAScriptApi_h
// The script API (automation name "KDNScriptApi"): what a CATIA macro asks of
// the script tool (late type "KDNScriptTool"), handed out only while a PDM
// session is logged in. Strings are automation strings (the caller frees
// those it gets), booleans -1 for true and 0 for false. Every operation
// returns an HRESULT; a failure leaves its error as CATIA's last error.

#include "CATAutomationTypes.h"
#include "CATIABase.h"

// Forward declarations are enough, as these types appear only as pointers in the signatures. Code
// that calls methods on them needs their own headers.
class CATIAPart;
class CATIAProduct;
class CATIAWindow;
class KDNIAScriptObjNode;

// Only declared here; the gate passes it to QueryInterface, so it must stay paired with this
// class.
extern const IID IID_KDNIAScriptApi;

// The virtual base lets an implementation combine several interfaces over one CATIABase. It also
// rules out a static_cast from the base down to this class, so the interface is obtained with
// QueryInterface.
class KDNIAScriptApi : public virtual CATIABase {
  CATDeclareInterface;

 public:
  // The order of these pure virtual methods fixes their places in the virtual table. Inserting or
  // moving one shifts those behind it, and clients built with the old order must be rebuilt.
  virtual HRESULT CatProductIsModified(CATIAProduct* iProduct, CAT_VARIANT_BOOL& oIsModified) = 0;
  virtual HRESULT CatPartIsModified(CATIAPart* iPart, CAT_VARIANT_BOOL& oIsModified) = 0;
  virtual HRESULT CatDrawingIsModified(CATIADocument* iDocument, CAT_VARIANT_BOOL& oIsModified) = 0;
  virtual HRESULT GetPsnNodeAttrValueFromPdm(CATIAProduct* iProduct, const CATBSTR& iAttrName, CATBSTR& oValue,
                                             CATBSTR& oMessage) = 0;
  virtual HRESULT GetPartAttrValueFromPdm(CATIAPart* iPart, const CATBSTR& iAttrName, CATBSTR& oValue,
                                          CATBSTR& oMessage) = 0;
  virtual HRESULT GetDrawingAttrValueFromPdm(CATIADocument* iDocument, const CATBSTR& iAttrName, CATBSTR& oValue,
                                             CATBSTR& oMessage) = 0;
  virtual HRESULT SetPdmData(CATIAPart* iPart) = 0;
  virtual HRESULT CallExternalExePsn(CATIAProduct* iProduct, const CATBSTR& iDirPath, const CATBSTR& iExe,
                                     const CATBSTR& iArguments, CATBSTR& oValue, CATBSTR& oReturnCode) = 0;
  virtual HRESULT GetLoginInformation(CATBSTR& oUser, CATBSTR& oDbName, CATBSTR& oAutoNameRule) = 0;
  virtual HRESULT GetSessionSetting(const CATBSTR& iName, CATBSTR& oValue) = 0;
  virtual HRESULT GetKdnVersion(CATBSTR& oServerVersion, CATBSTR& oClientVersion) = 0;
  virtual HRESULT GetPdmObjNode(const CATBSTR& iKey, KDNIAScriptObjNode*& ioObjNode) = 0;
  virtual HRESULT GetPdmObjNodeByFileName(const CATBSTR& iFilePath, KDNIAScriptObjNode*& ioObjNode) = 0;
  virtual HRESULT GetPdmObjNodeByPart(CATIAPart* iPart, KDNIAScriptObjNode*& ioObjNode) = 0;
  virtual HRESULT GetPdmObjNodeByProduct(CATIAProduct* iProduct, KDNIAScriptObjNode*& ioObjNode) = 0;
  virtual HRESULT GetPdmObjNodeByDrawingDoc(CATIADocument* iDocument, KDNIAScriptObjNode*& ioObjNode) = 0;
  virtual HRESULT SetInfoAttr(const CATBSTR& iAttrName, const CATBSTR& iAttrValue) = 0;
  virtual HRESULT GetInfoAttr(const CATBSTR& iAttrName, CATBSTR& oAttrValue) = 0;
  virtual HRESULT SetWindowTitle(const CATBSTR& iTitle, CATIAWindow* iWindow) = 0;
  virtual HRESULT UnsetWindowTitle(CATIAWindow* iWindow) = 0;
  // SendPdmRequest takes nothing but a method name, so attributes for a request have to be set by
  // earlier calls, and those of the response are read by name afterwards.
  virtual HRESULT SetPdmRequestAttr(const CATBSTR& iAttrName, const CATBSTR& iAttrValue) = 0;
  virtual HRESULT SendPdmRequest(const CATBSTR& iMethodName, CATBSTR& oResult) = 0;
  virtual HRESULT GetPdmResponseAttr(const CATBSTR& iAttrName, CATBSTR& oAttrValue) = 0;
  virtual HRESULT SetKdnToolbarActive(CAT_VARIANT_BOOL iActive) = 0;
  virtual HRESULT UpdateActiveWindowToPdm(CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning,
                                          CAT_VARIANT_BOOL& oHasError) = 0;
};

// Declares the smart pointer KDNIAScriptApi_var, which holds a reference for as long as it lives.
CATDeclareHandler(KDNIAScriptApi, CATBaseUnknown);

#endif
