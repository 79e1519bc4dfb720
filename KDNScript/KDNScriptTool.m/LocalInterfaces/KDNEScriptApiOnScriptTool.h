#ifndef KDNEScriptApiOnScriptTool_h
#define KDNEScriptApiOnScriptTool_h
// The script API of the script tool (data extension of "KDNScriptTool"):
// session facts, script information attributes, server-method requests, an
// external program, update PDM of the active window, window titles, the
// script state, document checks and PDM object lookups.

#include "CATBaseObject.h"
#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNIAScriptApi.h"
#include "KDNIPdmObjNode.h"

class CATDocument;

class KDNEScriptApiOnScriptTool : public CATBaseObject, public KDNIAScriptApi {
  CATDeclareClass;

 public:
  KDNEScriptApiOnScriptTool();
  ~KDNEScriptApiOnScriptTool() override;

  HRESULT CatProductIsModified(CATIAProduct* iProduct, CAT_VARIANT_BOOL& oIsModified) override;
  HRESULT CatPartIsModified(CATIAPart* iPart, CAT_VARIANT_BOOL& oIsModified) override;
  HRESULT CatDrawingIsModified(CATIADocument* iDocument, CAT_VARIANT_BOOL& oIsModified) override;
  HRESULT GetPsnNodeAttrValueFromPdm(CATIAProduct* iProduct, const CATBSTR& iAttrName, CATBSTR& oValue,
                                     CATBSTR& oMessage) override;
  HRESULT GetPartAttrValueFromPdm(CATIAPart* iPart, const CATBSTR& iAttrName, CATBSTR& oValue,
                                  CATBSTR& oMessage) override;
  HRESULT GetDrawingAttrValueFromPdm(CATIADocument* iDocument, const CATBSTR& iAttrName, CATBSTR& oValue,
                                     CATBSTR& oMessage) override;
  HRESULT SetPdmData(CATIAPart* iPart) override;
  HRESULT CallExternalExePsn(CATIAProduct* iProduct, const CATBSTR& iDirPath, const CATBSTR& iExe,
                             const CATBSTR& iArguments, CATBSTR& oValue, CATBSTR& oReturnCode) override;
  HRESULT GetLoginInformation(CATBSTR& oUser, CATBSTR& oDbName, CATBSTR& oAutoNameRule) override;
  HRESULT GetSessionSetting(const CATBSTR& iName, CATBSTR& oValue) override;
  HRESULT GetKdnVersion(CATBSTR& oServerVersion, CATBSTR& oClientVersion) override;
  HRESULT GetPdmObjNode(const CATBSTR& iKey, KDNIAScriptObjNode*& ioObjNode) override;
  HRESULT GetPdmObjNodeByFileName(const CATBSTR& iFilePath, KDNIAScriptObjNode*& ioObjNode) override;
  HRESULT GetPdmObjNodeByPart(CATIAPart* iPart, KDNIAScriptObjNode*& ioObjNode) override;
  HRESULT GetPdmObjNodeByProduct(CATIAProduct* iProduct, KDNIAScriptObjNode*& ioObjNode) override;
  HRESULT GetPdmObjNodeByDrawingDoc(CATIADocument* iDocument, KDNIAScriptObjNode*& ioObjNode) override;
  HRESULT SetInfoAttr(const CATBSTR& iAttrName, const CATBSTR& iAttrValue) override;
  HRESULT GetInfoAttr(const CATBSTR& iAttrName, CATBSTR& oAttrValue) override;
  HRESULT SetWindowTitle(const CATBSTR& iTitle, CATIAWindow* iWindow) override;
  HRESULT UnsetWindowTitle(CATIAWindow* iWindow) override;
  HRESULT SetPdmRequestAttr(const CATBSTR& iAttrName, const CATBSTR& iAttrValue) override;
  HRESULT SendPdmRequest(const CATBSTR& iMethodName, CATBSTR& oResult) override;
  HRESULT GetPdmResponseAttr(const CATBSTR& iAttrName, CATBSTR& oAttrValue) override;
  HRESULT SetKdnToolbarActive(CAT_VARIANT_BOOL iActive) override;
  HRESULT UpdateActiveWindowToPdm(CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning,
                                  CAT_VARIANT_BOOL& oHasError) override;

  // The information list's messages as one text (sections "SoapResponseErrorMessages:",
  // "UserErrorNlsMessages:", "UserWarningNlsMessages:", "UserInformationNlsMessages:")
  // and its flags; the list is emptied: the messages are the macro's now.
  static HRESULT GetCombinedMessage(CATUnicodeString* pusMessage, bool* pbHasError, bool* pbHasWarning);

 private:
  HRESULT IsModified(const CATIProduct_var& spIProduct, bool* pbIsModified);
  // The attribute reads, the lookups: the steps of the automation methods of
  // the same names.
  HRESULT GetPsnNodeAttrValueFromPdm(const CATIProduct_var& spIProduct, const CATUnicodeString& usAttr,
                                     CATUnicodeString* pusValue, CATUnicodeString* pusMessage);
  HRESULT GetDrawingAttrValueFromPdm(CATDocument* pDocument, const CATUnicodeString& usAttr,
                                     CATUnicodeString* pusValue, CATUnicodeString* pusMessage);
  HRESULT GetPdmObjNode(const CATUnicodeString& usKey, KDNIPdmObjNode_var* pspNode);
  HRESULT GetPdmObjNodeByFileName(const CATUnicodeString& usPath, KDNIPdmObjNode_var* pspNode);
  HRESULT GetPdmObjNodeByProduct(const CATIProduct_var& spIProduct, KDNIPdmObjNode_var* pspNode);
  HRESULT GetPdmObjNodeByDrawingDoc(CATDocument* pDocument, KDNIPdmObjNode_var* pspNode);
  // The session, request, program, part and update operations: the steps of
  // the automation methods of the same names.
  HRESULT GetLoginInformation(CATUnicodeString* pusUser, CATUnicodeString* pusDbName,
                              CATUnicodeString* pusAutoNameRule);
  HRESULT GetSessionSetting(const CATUnicodeString& usName, CATUnicodeString* pusValue);
  HRESULT GetKdnVersion(CATUnicodeString* pusServerVersion, CATUnicodeString* pusClientVersion);
  HRESULT SetInfoAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue);
  HRESULT GetInfoAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue);
  HRESULT SetPdmRequestAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue);
  HRESULT SendPdmRequest(const CATUnicodeString& usMethodName, CATUnicodeString* pusResult);
  HRESULT GetPdmResponseAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue);
  HRESULT CallExternalExePsn(const CATIProduct_var& spIProduct, const CATUnicodeString& usDirPath,
                             const CATUnicodeString& usExe, const CATUnicodeString& usArguments,
                             CATUnicodeString* pusValue, CATUnicodeString* pusReturnCode);
  HRESULT SetPdmData(const CATIProduct_var& spIProduct);
  HRESULT UpdateActiveWindowToPdm(CATUnicodeString* pusMessages, bool* pbHasWarning, bool* pbHasError);
  // A script action begins while the toolbars are inactive (0), and ends.
  static void SetKdnToolbarActiveInternal(CAT_VARIANT_BOOL iActive);
  HRESULT MarkWindows(const CATUnicodeString& usTitle, bool bSet);

  CATListValCATUnicodeString m_ListOfRequestAttrs;
  CATListValCATUnicodeString m_ListOfRequestVals;
  CATIDOMDocument_var m_spDOMDocumentOnResponse;
};

// Binds the macro's object-node wrapper to the node (steps of every lookup).
HRESULT KDNScriptBindObjNode(CATBaseUnknown* ioObjNode, const KDNIPdmObjNode_var& spNode,
                             bool bRefuseAsAssertion = false);

#endif
