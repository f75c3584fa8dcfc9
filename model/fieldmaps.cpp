#include "model/vorna3device.h"

void Vorna3Device::buildFieldMaps() {}
