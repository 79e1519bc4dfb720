#ifndef CATVisPropertiesCount_h
#define CATVisPropertiesCount_h
// What the model events tell the visualisation properties: a
// CATModifyVisProperties was dispatched for the object.

class CATBaseUnknown;

void CATVisPropertiesCountModify(CATBaseUnknown* iObject);

#endif
