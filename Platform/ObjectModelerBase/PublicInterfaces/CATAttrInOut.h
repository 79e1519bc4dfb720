#ifndef CATAttrInOut_h
#define CATAttrInOut_h
// Quality of an attribute of a feature object: whether it is an input
// or an output of the object's update.

enum CATAttrInOut { sp_NEUTRAL = 0, sp_IN = 1, sp_OUT = 2 };

#endif
