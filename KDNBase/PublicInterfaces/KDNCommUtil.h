#ifndef KDNCommUtil_h
#define KDNCommUtil_h
// Access to the communication component: the one place in the system where
// it is created. Every PDM server operation of every library goes through the
// KDNICommunicationServices handle handed out here.
//
// The component is the late type "KDNComm" of the communication library,
// which nobody links: it is created by name (the dictionary names its
// library) on the first call that succeeds, kept for the life of the process
// and handed to every caller, so that the state it keeps (login data, the
// server session, a running asynchronous request) is the whole process's. A
// failed creation leaves nothing behind, and the next call tries again.
//
// The component is released by the base library's ordered shutdown
// (KDNBaseStartup, step "communication component handle"), never by a static
// destructor: at the end of the process the communication library may already
// be gone when static objects are destroyed.
//
// Beside the access, queries that ask the server for PDM objects and hand
// them back as nodes of the session's global PDM node container.
//
// Main thread only: the handle is neither locked nor atomic.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNICommunicationServices.h"

class CATHashTabKDNHashTableCatBaseUnknownValue;
class CATIDOMDocument_var;

class KDNCommUtil {
 public:
  // The process-wide communication services into *pspICommunicationServicesOnComm
  // (never null on success). Fails with the error of the creation (the
  // called-operation error for "::CATInstantiateComponent", or the null-handle
  // error when the component lacks the interface).
  static HRESULT GetCommComponent(KDNICommunicationServices_var* pspICommunicationServicesOnComm);

  // Drops the process's reference on the component (the shutdown step calls
  // it); handles that callers still hold keep it alive. The next
  // GetCommComponent creates a new one. Nothing when there is none.
  static void ReleaseCommComponent();

  // The PDM objects of the class by their PDM keys, read into the session's
  // graph (bUpdate: a node that replaces a known one takes over its
  // "KdnSupersedes" entry): the nodes found into pPdmObjects, the keys the
  // server did not find into pKeysWithoutPdmObjs. Forwarded unchanged to the
  // communication services (which refuse a key holding their list separator
  // "|").
  static HRESULT GetPdmObjects(const CATUnicodeString& usClass, const CATListValCATUnicodeString& PdmKeys,
                               const CATListValCATUnicodeString& AttributesToRetrieve,
                               CATListValCATBaseUnknown_var* pPdmObjects,
                               CATListValCATUnicodeString* pKeysWithoutPdmObjs, unsigned char bUpdate);
  // The same, the nodes found put into the table keyed by their PDM key (a
  // later node of the same key replaces an earlier one). The table is emptied
  // first (its values deleted), also when nothing is found. A null table fails
  // with the assertion "pFoundPdmObjsHt != NULL".
  static HRESULT GetPdmObjects(const CATUnicodeString& usClass, const CATListValCATUnicodeString& PdmKeys,
                               const CATListValCATUnicodeString& AttributesToRetrieve,
                               CATHashTabKDNHashTableCatBaseUnknownValue* pFoundPdmObjsHt,
                               CATListValCATUnicodeString* pKeysWithoutPdmObjs, unsigned char bUpdate);

  // Queries the objects of usClass whose attribute usKeyAttrName has one of
  // the values. The values travel as one text joined with ","; a value that
  // holds "," cannot be told apart from two values, so it is refused with the
  // error "KDNMessageUtil.ValueContainsSeparator_1312" before anything is sent.
  // The given lists are emptied first; pPdmObjects receives the object nodes
  // read into the graph, pRepNodes the tree nodes made for them (objects that
  // are only targets of object-reference attributes left out). Assertions:
  // "usClass != \"\"", "KeyValueList.Size() > 0", "usKeyAttrName != \"\"".
  static HRESULT QueryForPdmObjects(const CATUnicodeString& usClass, const CATListValCATUnicodeString& KeyValueList,
                                    CATListValCATBaseUnknown_var* pPdmObjects, CATListValCATBaseUnknown_var* pRepNodes,
                                    const CATUnicodeString& usKeyAttrName);
  // Tree nodes of the CATIA file objects (the session's CATIA file base class)
  // whose key attribute has one of the values; an empty key attribute stands
  // for the session attribute that names the CAD-file part-number attribute.
  // An empty value list sends nothing. ("pFileRepNodes != NULL")
  static HRESULT QueryForFilePdmObjects(const CATListValCATUnicodeString& KeyValueList,
                                        CATListValCATBaseUnknown_var* pFileRepNodes,
                                        const CATUnicodeString& usKeyAttrName);
  // PDM object nodes of the parts (session attribute "PdmPartClass") whose
  // attribute usKeyAttrName (required) has one of the values. An empty value
  // list sends nothing. ("pPdmNodes != NULL")
  static HRESULT QueryForPartPdmObjects(const CATListValCATUnicodeString& KeyValueList,
                                        CATListValCATBaseUnknown_var* pPdmNodes, const CATUnicodeString& usKeyAttrName);

 private:
  // The process's reference on the component; a plain pointer, so that no
  // static destructor releases it.
  static KDNICommunicationServices* s_pICommunicationServicesOnComm;

  KDNCommUtil() = delete;
};

#endif
