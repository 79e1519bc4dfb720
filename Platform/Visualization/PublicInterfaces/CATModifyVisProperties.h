#ifndef CATModifyVisProperties_h
#define CATModifyVisProperties_h
// The notification that an object's visualisation properties changed: the
// object, its path, the geometry and property types and the new values
// (dispatched through the object's CATIModelEvents).

#include "CATIVisProperties.h"
#include "CATModify.h"
#include "CATPathElement.h"
#include "CATVisPropertiesValues.h"

class CATModifyVisProperties : public CATModify {
  CATDeclareClass;

 public:
  CATModifyVisProperties(CATBaseUnknown* iObject, const CATPathElement& iPath, CATVisGeomType iGeomType,
                         CATVisPropertyType iPropertyType, const CATVisPropertiesValues& iValues)
      : CATModify(iObject, IID_CATIVisProperties, 0),
        _path(iPath),
        _geomType(iGeomType),
        _propertyType(iPropertyType),
        _values(iValues) {}
  const CATPathElement& GetPath() const { return _path; }
  CATVisGeomType GetGeomType() const { return _geomType; }
  CATVisPropertyType GetPropertyType() const { return _propertyType; }
  const CATVisPropertiesValues& GetValues() const { return _values; }

 private:
  CATPathElement _path;
  CATVisGeomType _geomType;
  CATVisPropertyType _propertyType;
  CATVisPropertiesValues _values;
};

#endif
