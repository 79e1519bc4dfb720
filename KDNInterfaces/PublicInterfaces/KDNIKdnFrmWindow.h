#ifndef KDNIKdnFrmWindow_h
#define KDNIKdnFrmWindow_h
// A PDM window: set-up and initialisation, background colour, frame window and
// title, its tree-node container, update and clean-up, the window type and the
// loaded-from-document flag. Implemented on CATFrmNavigGraphicWindow.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"

class CATFrmNavigGraphicWindow;
class CATFrmWindow;
class CATUnicodeString;
class KDNIRepNodeCont_var;
enum KDNPdmWindowType : int;

extern ExportedByKDNInterfaces const IID IID_KDNIKdnFrmWindow;

class ExportedByKDNInterfaces KDNIKdnFrmWindow : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT SetNecessaryData(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow,
                                   KDNIRepNodeCont_var* pspIRepNodeCont) = 0;
  virtual HRESULT Initialize() = 0;
  virtual HRESULT SetBackgroundColor(const CATBoolean& bCompareStructureColor) = 0;
  virtual HRESULT GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) = 0;
  virtual HRESULT GetWindowTitle(CATUnicodeString* pusWindowTitle) = 0;
  virtual HRESULT SetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) = 0;
  virtual HRESULT GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) = 0;
  virtual HRESULT Update(const CATBoolean& bUpdateRootList, const CATBoolean& bRecreateRoots,
                         const CATUnicodeString& usResponseFileName) = 0;
  virtual HRESULT UpdateWindowTitle() = 0;
  virtual HRESULT Cleanup() = 0;
  virtual void SetPdmWindowType(KDNPdmWindowType PdmWindowType) = 0;
  virtual KDNPdmWindowType GetPdmWindowType() = 0;
  virtual void SetLoadedFromKdnDoc(CATBoolean bLoadedFromKdnDoc) = 0;
  virtual CATBoolean GetLoadedFromKdnDoc() = 0;
};

CATDeclareHandler(KDNIKdnFrmWindow, CATBaseUnknown);

#endif
