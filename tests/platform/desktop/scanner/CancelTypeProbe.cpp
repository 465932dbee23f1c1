// A library named as scanner backends are, which sets the cancelling of its threads as they do: in the midst of
// other work, so that the call is not merely passed on.

#include <pthread.h>

extern "C" int SetCancelType(int type, int* oldType) {
    const int failure = pthread_setcanceltype(type, oldType);
    return failure == 0 ? 0 : -1;
}
