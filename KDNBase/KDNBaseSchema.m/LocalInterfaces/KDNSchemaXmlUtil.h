#ifndef KDNSchemaXmlUtil_h
#define KDNSchemaXmlUtil_h
// The element builders of the schema model: they turn elements of the parsed
// schema file (or of a server's dialog information) into element objects.
// The builders know nothing of the element classes: the caller gives the tag
// and the class's factory (its static CreateObject), and every object reads
// its own element through its InitFromElement.
//
// Ownership: an object a builder creates belongs, from then on, to the
// caller's list, name table entry or out-pointer; the caller's class frees
// it. An object whose reading fails is deleted by the builder. An object that
// a name table refuses (its name is already there) stays in the list when a
// list was given, and is deleted by the builder when none was, so that every
// object built has exactly one owner.
//
// Results follow the internal-error convention (KDNErrorUtil.h). A failure
// stops the build at the element where it occurred: objects built before it
// stay where they were put, elements after it are not read.

#include <memory>

#include "CATIDOMElement.h"
#include "CATListPtrKDNSchemaElementBase.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNSchemaElementBase;
class CATHashTabKDNHashTableValue;

// The factory of an element class: a new empty object, or null when memory
// runs out.
typedef KDNSchemaElementBase* (*KDNSchemaElementFactory)();

class KDNSchemaXmlUtil {
 public:
  // At most one element usElementName anywhere below spIDOMElement.
  // *ppObjectToCreate is set to null first. None: success, null stays.
  // One: the object is created and reads the element; a failed read deletes
  // it, leaves null and fails with the reader's error (or
  // "*pObjectToCreate->InitFromElement"). Two or more: the parse error "More
  // than one element of this type found" is traced and the result is E_FAIL
  // without an error object; nothing is created.
  static HRESULT ParseElement(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                              KDNSchemaElementBase** ppObjectToCreate, KDNSchemaElementFactory pFactory);

  // The same into a typed out-pointer; pFactory must make objects of class T.
  template <class T>
  static HRESULT ParseElement(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                              T** ppObjectToCreate, KDNSchemaElementFactory pFactory) {
    if (ppObjectToCreate) *ppObjectToCreate = nullptr;
    KDNSchemaElementBase* pObject = nullptr;
    const HRESULT hr = ParseElement(spIDOMElement, usElementName, ppObjectToCreate ? &pObject : nullptr, pFactory);
    if (ppObjectToCreate) *ppObjectToCreate = static_cast<T*>(pObject);
    return hr;
  }

  // The same into an owning pointer, which is emptied first.
  template <class T>
  static HRESULT ParseElement(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                              std::unique_ptr<T>* pspObjectToCreate, KDNSchemaElementFactory pFactory) {
    if (pspObjectToCreate) pspObjectToCreate->reset();
    T* pObject = nullptr;
    const HRESULT hr = ParseElement(spIDOMElement, usElementName, pspObjectToCreate ? &pObject : nullptr, pFactory);
    if (pspObjectToCreate) pspObjectToCreate->reset(pObject);
    return hr;
  }

  // Every element usElementName, in document order: the direct children of
  // spIDOMElement when bDirectChildrenOnly is set, else every element of
  // that tag anywhere below it (ancestors before descendants). Each element
  // gets an object from the factory, which reads it; then the object is
  // appended to pListObjects (when given) and filed under its name (GetName)
  // in pNameTable (when given) as a KDNHashTableSchemaElementBasePtrValue.
  // A name already in the table fails with the error
  // "KDNMessageUtil.KeyAlreadyExistsInTable_1121" for the name; the table
  // keeps the first. An empty tag fails ("usElementName != \"\"").
  static HRESULT ParseRecurringElement(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                                       CATListPtrKDNSchemaElementBase* pListObjects,
                                       CATHashTabKDNHashTableValue* pNameTable, KDNSchemaElementFactory pFactory,
                                       const unsigned char& bDirectChildrenOnly);

  // The same into a typed pointer list (CATListPtrKDNSchemaObject, ...);
  // pFactory must make objects of class T. The list receives exactly the
  // objects the untyped form would have appended, also after a failure.
  template <class T>
  static HRESULT ParseRecurringElement(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                                       CATListPtr<T>* pListObjects, CATHashTabKDNHashTableValue* pNameTable,
                                       KDNSchemaElementFactory pFactory, const unsigned char& bDirectChildrenOnly) {
    CATListPtrKDNSchemaElementBase Built;
    const HRESULT hr = ParseRecurringElement(spIDOMElement, usElementName, pListObjects ? &Built : nullptr,
                                             pNameTable, pFactory, bDirectChildrenOnly);
    if (pListObjects)
      for (int i = 1; i <= Built.Size(); ++i) pListObjects->Append(static_cast<T*>(Built[i]));
    return hr;
  }

  // Every direct child element of spIDOMElement, whatever its tag, in
  // document order: pListObjects is emptied (nothing deleted), then each
  // child gets an object from the factory, which reads it and is appended.
  // Text, comments and processing instructions are skipped. A null list
  // fails ("pListObjects != NULL").
  static HRESULT GetAllChildren(const CATIDOMElement_var& spIDOMElement, CATListPtrKDNSchemaElementBase* pListObjects,
                                KDNSchemaElementFactory pFactory);

  template <class T>
  static HRESULT GetAllChildren(const CATIDOMElement_var& spIDOMElement, CATListPtr<T>* pListObjects,
                                KDNSchemaElementFactory pFactory) {
    if (pListObjects) pListObjects->RemoveAll();
    CATListPtrKDNSchemaElementBase Built;
    const HRESULT hr = GetAllChildren(spIDOMElement, pListObjects ? &Built : nullptr, pFactory);
    if (pListObjects)
      for (int i = 1; i <= Built.Size(); ++i) pListObjects->Append(static_cast<T*>(Built[i]));
    return hr;
  }

  // The elements usElementName below spIDOMElement, in document order, as
  // CATBaseUnknown_var handles on CATIDOMElement objects: the direct
  // children only with bDirectChildrenOnly, else the whole subtree. The list
  // is emptied first.
  static HRESULT FindElements(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                              const unsigned char& bDirectChildrenOnly, CATListValCATBaseUnknown_var* pElements);
};

#endif
