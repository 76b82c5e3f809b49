# Delay-import libraries for the MinGW toolchains: a program linked with one loads the DLL when
# one of its functions is first called instead of at start-up. Each is made at configure time for
# the functions listed in LateImports.cmake, named as the toolchain's own import library names
# them, and gets that library's file name, so that wherever its directory is searched first,
# "-lshell32" and the like link the late one. A function missing from the list fails the link.
#
# Every function's member holds its call thunk and its loading stub in one code section, and the
# slot of the delay-import table starts out pointing at the stub. The i686 linker drops the code
# of an import library member whose thunk nobody calls, which is the case for every function
# declared DECLSPEC_IMPORT (called through its slot): the slot would be left 0 and the first call
# would jump there. So each thunk is named as undefined on every link (-u), which keeps the
# member's code whole on both widths.

# zembly_delay_import_library(DLL DIRECTORY KEEP_VAR FUNCTION...): writes DIRECTORY/libDLL.a for
# the functions named and sets KEEP_VAR to the symbols of their thunks.
function(zembly_delay_import_library dll directory keep_var)
    find_library(zembly_import_${dll} NAMES "lib${dll}.a" NO_CACHE REQUIRED)
    execute_process(COMMAND "${CMAKE_NM}" -g "${zembly_import_${dll}}"
                    OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot list ${zembly_import_${dll}}")
    endif()
    string(PREPEND listing "\n")
    # 32-bit names carry the C prefix "_" and, for stdcall, the suffix "@n".
    set(prefix "")
    set(options "")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(prefix "_")
        # The DLL exports the names without either.
        set(options --kill-at)
    endif()
    set(exports "")
    set(thunks "")
    foreach(function ${ARGN})
        # A function has its call thunk (T name) beside its import pointer (I __imp_name).
        if(NOT listing MATCHES "\n[0-9a-fA-F]+ T (${prefix}${function}(@[0-9]+)?)\n")
            message(FATAL_ERROR "${function} is not a function of ${zembly_import_${dll}}")
        endif()
        set(symbol "${CMAKE_MATCH_1}")
        if(NOT listing MATCHES " I __imp_${symbol}\n")
            message(FATAL_ERROR "${function} has no import pointer in ${zembly_import_${dll}}")
        endif()
        list(APPEND thunks "${symbol}")
        string(LENGTH "${prefix}" skip)
        string(SUBSTRING "${symbol}" ${skip} -1 exported)
        string(APPEND exports "${exported}\n")
    endforeach()
    set(definition "LIBRARY ${dll}.dll\nEXPORTS\n${exports}")
    set(output "${directory}/lib${dll}.a")
    set(def_file "${directory}/${dll}.def")
    if(EXISTS "${output}" AND EXISTS "${def_file}")
        file(READ "${def_file}" written)
        if(written STREQUAL definition)
            set(${keep_var} "${thunks}" PARENT_SCOPE)
            return()
        endif()
    endif()
    file(MAKE_DIRECTORY "${directory}")
    file(WRITE "${def_file}" "${definition}")
    file(REMOVE "${output}")
    execute_process(COMMAND "${CMAKE_DLLTOOL}" ${options} --input-def "${def_file}"
                            --dllname "${dll}.dll" --output-delaylib "${output}"
                    RESULT_VARIABLE failed)
    if(failed)
        file(REMOVE "${output}")
        message(FATAL_ERROR "cannot make the delay-import library of ${dll}")
    endif()
    set(${keep_var} "${thunks}" PARENT_SCOPE)
endfunction()
