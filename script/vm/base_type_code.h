// One byte per run-time type, shared by the compiler's type model, the
// byte-code image and every value routine of the virtual machine.
#pragma once

#include <cstdint>

enum BaseTypeCode : uint8_t {
    BaseTypeReturnAddress = 0,
    BaseTypeU8 = 1,
    BaseTypeS8 = 2,
    BaseTypeU16 = 3,
    BaseTypeS16 = 4,
    BaseTypeU32 = 5,
    BaseTypeS32 = 6,
    BaseTypeSingle = 7,
    BaseTypeDouble = 8,
    BaseTypeExtended = 9,
    BaseTypeAString = 10,
    BaseTypeRecord = 11,
    BaseTypeDynamicArray = 12,
    BaseTypePointer = 13,
    BaseTypePChar = 14,
    BaseTypeReserved = 15,  // never produced
    BaseTypeVariant = 16,
    BaseTypeS64 = 17,
    BaseTypeAChar = 18,
    BaseTypeWString = 19,
    BaseTypeWChar = 20,
    BaseTypeProcPtr = 21,
    BaseTypeStaticArray = 22,
    BaseTypeSet = 23,
    BaseTypeCurrency = 24,
    BaseTypeClass = 25,
    BaseTypeInterface = 26,
    // Compile side only; none of these reaches an image.
    BaseTypeNotificationVariant = 27,
    BaseTypeEnum = 129,
    BaseTypeTypeRef = 130,
    BaseTypeUndefinedClass = 131,
    BaseTypeAlias = 255,
};

// Highest code an image may hold.
constexpr uint8_t MaxImageBaseType = BaseTypeInterface;

// A set covers at most the 256 values of a byte (a set of Byte or Char);
// the compiler refuses larger set types and the loader larger set entries.
constexpr uint32_t MaxSetBits = 256;
