#include "sdk/StandInServices.h"

namespace Sdk {

StandInServices& StandInServices::Get() {
    static StandInServices services;
    return services;
}

}  // namespace Sdk
