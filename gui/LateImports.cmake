# The functions of each late-loaded DLL that the programs and their tests call. Add a function
# here when the link says it is undefined: only these are in the delay-import libraries.
set(ZEMBLY_LATE_shell32
    CommandLineToArgvW SHBrowseForFolderA SHCreateDirectoryExA SHFileOperationA SHGetFileInfoA
    SHGetFolderPathA SHGetPathFromIDListA ShellExecuteA Shell_NotifyIconA)
set(ZEMBLY_LATE_comdlg32 GetOpenFileNameA)
set(ZEMBLY_LATE_winmm mciGetErrorStringA mciSendCommandA)
set(ZEMBLY_LATE_ws2_32
    WSACloseEvent WSACreateEvent WSAEnumNetworkEvents WSAEventSelect WSAGetLastError WSAPoll
    WSAStartup accept bind closesocket connect freeaddrinfo getaddrinfo getsockname htonl htons
    ioctlsocket listen ntohs recv send shutdown socket)
set(ZEMBLY_LATE_secur32
    AcquireCredentialsHandleW DecryptMessage DeleteSecurityContext EncryptMessage FreeContextBuffer
    FreeCredentialsHandle InitializeSecurityContextW QueryContextAttributesW)
set(ZEMBLY_LATE_crypt32
    CertFreeCertificateChain CertFreeCertificateContext CertGetCertificateChain
    CertVerifyCertificateChainPolicy)
set(ZEMBLY_LATE_comctl32
    DefSubclassProc ImageList_Add ImageList_AddMasked ImageList_Create ImageList_Destroy
    ImageList_Draw ImageList_DrawEx ImageList_GetImageCount ImageList_Remove InitCommonControlsEx
    RemoveWindowSubclass SetWindowSubclass)
set(ZEMBLY_LATE_ole32
    CoCreateInstance CoInitialize CoInitializeEx CoTaskMemFree CoUninitialize CreateStreamOnHGlobal
    GetHGlobalFromStream PropVariantClear)
set(ZEMBLY_LATE_msimg32 AlphaBlend TransparentBlt)
