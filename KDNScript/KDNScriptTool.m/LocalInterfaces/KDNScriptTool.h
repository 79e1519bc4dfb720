#ifndef KDNScriptTool_h
#define KDNScriptTool_h
// The script tool (late type "KDNScriptTool"), the entry object of macros, and
// the factories and automation gates of the four late types. A gate hands a
// macro the object's automation interface only while a PDM session is logged
// in; it is asked at every hand-out.

#include "CATBaseUnknown.h"
#include "CATICreateInstance.h"
#include "CATIVBExtension.h"

class KDNScriptTool : public CATBaseUnknown {
  CATDeclareClass;

 public:
  KDNScriptTool();
  ~KDNScriptTool() override;
};

// The factories: a new object with one reference.
class KDNECreateInstanceOnScriptTool : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNECreateInstanceOnScriptTool();
  ~KDNECreateInstanceOnScriptTool() override;
  HRESULT CreateInstance(void** oppv) override;
};
class KDNECreateInstanceOnScriptObjNode : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNECreateInstanceOnScriptObjNode();
  ~KDNECreateInstanceOnScriptObjNode() override;
  HRESULT CreateInstance(void** oppv) override;
};
class KDNECreateInstanceOnScriptQueryObj : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNECreateInstanceOnScriptQueryObj();
  ~KDNECreateInstanceOnScriptQueryObj() override;
  HRESULT CreateInstance(void** oppv) override;
};
class KDNECreateInstanceOnScriptRelNode : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNECreateInstanceOnScriptRelNode();
  ~KDNECreateInstanceOnScriptRelNode() override;
  HRESULT CreateInstance(void** oppv) override;
};

// The gates.
class KDNEVBExtensionOnScriptTool : public CATIVBExtension {
  CATDeclareClass;

 public:
  HRESULT GetDispatchInterface(void* iReserved, CATBaseDispatch** oInterface) override;
};
class KDNEVBExtensionOnScriptObjNode : public CATIVBExtension {
  CATDeclareClass;

 public:
  HRESULT GetDispatchInterface(void* iReserved, CATBaseDispatch** oInterface) override;
};
class KDNEVBExtensionOnScriptQueryObj : public CATIVBExtension {
  CATDeclareClass;

 public:
  HRESULT GetDispatchInterface(void* iReserved, CATBaseDispatch** oInterface) override;
};
class KDNEVBExtensionOnScriptRelNode : public CATIVBExtension {
  CATDeclareClass;

 public:
  HRESULT GetDispatchInterface(void* iReserved, CATBaseDispatch** oInterface) override;
};

#endif
