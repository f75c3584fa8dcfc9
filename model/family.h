#ifndef FAMILY_H
#define FAMILY_H

// What a model code says of its device. Codes 63 and 64 fall on different sides of each
// family test, and a code from 80 up is of neither family.
namespace ModelFamily
{

// The Vorna 3 family, codes below 64: a configuration write sets the configuration mode,
// a read or write ends with the device's verdict in it, and the device has a user area
// and a terminal strip. Whether a record goes field by field or as an image is
// isVorna4's to say.
constexpr bool isVorna3(int model)
{
    return model < 64;
}

// The Vorna 4 family, codes 64 to 79: the configuration is exchanged as record images, and
// the device has screen groups.
constexpr bool isVorna4(int model)
{
    return (model >> 4) == 4;
}

// Device names are UTF-8 outside the Vorna 3 family, from code 80 up too, and
// Windows-1251 within it.
constexpr bool hasUtf8Names(int model)
{
    return !isVorna3(model);
}

// The bytes of the device name fields.
constexpr int nameLength(int model)
{
    return hasUtf8Names(model) ? 32 : 16;
}

// A configuration file, its text description and the comparison with one carry the user
// area for the one code 3, and the screen groups for every other code.
constexpr bool userAreaInFiles(int model)
{
    return model == 3;
}

} // namespace ModelFamily

#endif // FAMILY_H
