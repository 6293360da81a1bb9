#include <cstdio>

int main()
{
    std::puts("usage: trovix-cli <ls|show|export|passwd> ...");
    return 0;
}
